#pragma once
// Steps for a screen test to run inside the modal loops of the program, one after the other:
// each waits until its condition holds (the loop runs on between the checks, in virtual time,
// or in real time while it waits for the network), then runs. A step may open a modal loop
// (a tap that opens a screen): the next step then runs inside it.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <thread>

#include "tests/support/headless_driver.h"

namespace test_support {

class StepChain {
 public:
  explicit StepChain(HeadlessDriver& driver) : driver_(driver) {}

  void When(std::function<bool()> ready, std::function<void()> run) {
    steps_.push_back({std::move(ready), std::move(run)});
  }
  void Then(std::function<void()> run) {
    When([] { return true; }, std::move(run));
  }
  // Hands the first step to the driver; each step hands on the next when it has run.
  void Start() { Next(); }
  bool Done() const { return steps_.empty(); }

 private:
  struct Step {
    std::function<bool()> ready;
    std::function<void()> run;
  };

  void Next() {
    driver_.WhenIdle([this] {
      if (steps_.empty()) return;
      if (!steps_.front().ready()) {
        ASSERT_LT(++waits_, kMaxWaits) << "a step waited for ever";
        // Lets the network threads come in between.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Next();
        return;
      }
      waits_ = 0;
      const Step step = std::move(steps_.front());
      steps_.pop_front();
      // Queued first: a step that opens a modal loop runs the next one inside it.
      Next();
      step.run();
    });
  }

  static constexpr int kMaxWaits = 5000;
  HeadlessDriver& driver_;
  std::deque<Step> steps_;
  int waits_ = 0;
};

}  // namespace test_support
