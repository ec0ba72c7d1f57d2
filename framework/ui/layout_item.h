#pragma once
// One item of a line of rich text: a character or a picture. Draw takes the left end of the
// line's bottom pixel row.
#include <memory>

class Canvas;

namespace framework {

class LayoutItem {
 public:
  LayoutItem() = default;
  LayoutItem(const LayoutItem&) = delete;
  LayoutItem& operator=(const LayoutItem&) = delete;
  virtual ~LayoutItem() = default;

  virtual void Draw(Canvas* canvas, int x, int y) const = 0;
  virtual void GetSize(int& width, int& height) const = 0;
  virtual std::unique_ptr<LayoutItem> Clone() const = 0;
};

}  // namespace framework
