#pragma once
// A line of an information pop-up, caption and value, such as "Players:               8". The
// caption stands at the line's left and the value at a column that the pop-up's lines share,
// so that the values line up whatever the widths of the captions; the blanks between the two
// only part them. The text itself is kept whole.
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/ui/label.h"

namespace table {

// The caption and the value: the text before and after its first run of two or more blanks.
// A text without such a run is all caption.
std::pair<std::u16string_view, std::u16string_view> SplitInfoLine(std::u16string_view text);

class InfoLine : public framework::Label {
 public:
  using Label::Label;

  // Where the value starts, from the line's left edge. Until it is set the line draws its
  // text as it stands, as a plain label does.
  void SetValueColumn(int x) { valueColumn_ = x; }
  std::optional<int> GetValueColumn() const { return valueColumn_; }
  // The caption's width in the line's font.
  int CaptionWidth() const;

  int Draw(Canvas* canvas) override;

 private:
  std::optional<int> valueColumn_;
};

// Puts the values of the lines at one column, a small gap past the widest caption.
void LineUpInfoValues(const std::vector<InfoLine*>& lines);

}  // namespace table
