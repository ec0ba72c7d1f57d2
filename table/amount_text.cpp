/*
 * Turns amounts into dollar text; 1.999 gives $1.99 through SeatAmountText, which cuts, but $2.00
 * through PlainAmountText, which rounds.
 */
#include "table/amount_text.h"

#include "engine/money.h"
#include "game/amount_slider.h"
#include "platform/format.h"

namespace table {

std::u16string SeatAmountText(double amount) { return CentsAmountText(engine::WholeCents(amount)); }

std::u16string CentsAmountText(std::int64_t cents) { return u"$" + game::CentsText(cents); }

std::u16string PlainAmountText(double amount) { return platform::Format(u"$%.2f", amount); }

}  // namespace table
