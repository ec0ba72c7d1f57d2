// The view's updates of seats, board, pots, dealer button, turn marker and action buttons.
#include "engine/engine_codes.h"
#include "engine/game_table.h"
#include "engine/hand_state.h"
#include "engine/player.h"
#include "framework/app/application.h"
#include "framework/ui/animation.h"
#include "framework/ui/button.h"
#include "framework/ui/label.h"
#include "framework/ui/picture.h"
#include "framework/ui/widget_layer.h"
#include "game/avatar_store.h"
#include "game/settings.h"
#include "graphics/canvas.h"
#include "graphics/screen_canvas.h"
#include "platform/format.h"
#include "table/amount_text.h"
#include "table/betting_rules.h"
#include "table/card_skin_name.h"
#include "table/skin_lookup.h"
#include "table/table_animations.h"
#include "table/table_view_screen.h"

namespace table {

namespace {

// Returns a copy, which keeps the old place when the widget moves afterwards; ShowTurnMarker
// relies on that.
CanvasRect RectOf(const framework::Widget& widget) {
  const platform::RECT* rect = widget.GetRect();
  return {rect->left, rect->top, rect->right, rect->bottom};
}

// Moves the top left corner and keeps the size: a widget at 10, 20, 30, 45 moved to 100, 50 ends
// at 100, 50, 120, 75.
void MoveWidget(framework::Widget& widget, int x, int y) {
  const platform::RECT* rect = widget.GetRect();
  widget.SetRect({x, y, x + rect->right - rect->left, y + rect->bottom - rect->top});
}

Bitmap* CardPicture(SkinBank* bank, engine::Card card) {
  return PlaceOf(bank, CardSkinName(card.value, card.suit)).bitmap;
}

// Lets the updates run on screens that lack a control, since not every id is added by this class.
void SetText(framework::Label* label, std::u16string_view text) {
  if (label != nullptr) label->SetText(text);
}

// Sit buttons and action buttons come from the derived screens, so null is an ordinary case here.
void SetShownIfPresent(framework::Widget* widget, bool visible) {
  if (widget != nullptr) widget->SetVisible(visible);
}

// A batch over the whole canvas: what is drawn inside reaches the display at its end.
class CanvasBatch {
 public:
  // A null canvas makes the whole batch do nothing, which lets callers open one without asking
  // first whether there is anything to paint.
  explicit CanvasBatch(Canvas* canvas) : canvas_(canvas) {
    if (canvas_ != nullptr) canvas_->BeginUpdate(nullptr, nullptr);
  }
  ~CanvasBatch() {
    if (canvas_ != nullptr) canvas_->EndUpdate(nullptr);
  }
  // A copy would end the same update a second time.
  CanvasBatch(const CanvasBatch&) = delete;
  CanvasBatch& operator=(const CanvasBatch&) = delete;

 private:
  Canvas* canvas_;
};

}  // namespace

// Draws the widget by itself, without what lies behind or over it and without asking whether it is
// visible. Use DrawScreenClipped where the background must come back.
void TableViewScreen::DrawControl(framework::Widget* widget) {
  Canvas* canvas = framework::GetAppCanvas();
  if (canvas == nullptr || widget == nullptr) return;
  const CanvasRect rect = RectOf(*widget);
  // Handed to BeginUpdate and given back to EndUpdate, so the pair must stay together around the
  // drawing.
  CanvasRect old;
  canvas->BeginUpdate(&rect, &old);
  widget->Draw(canvas);
  canvas->EndUpdate(&old);
}

// Since the whole screen draws under the clip, the rectangle gets its background and all
// overlapping controls in their right order, and a control hidden just before disappears from it.
void TableViewScreen::DrawScreenClipped(Canvas* canvas, const CanvasRect& rect) {
  if (canvas == nullptr) return;
  canvas->SetClip(rect);
  Draw(canvas);
  // Without this, later drawing would stay cut to the small rectangle.
  canvas->ResetClip();
}

// To hide the button, the seat is not read and nothing is painted here. To show it, the seat goes
// to the layout unchecked, so it must be a valid one.
void TableViewScreen::ShowDealerButton(int seat, bool show, bool repaint) {
  framework::Widget* button = WidgetOf(ids::kDealerButton);
  if (button == nullptr) return;
  if (!show) {
    button->SetVisible(false);
    return;
  }
  const SeatPoint at = LayoutOfSeat(seat).dealerButton;
  MoveWidget(*button, at.x, at.y);
  button->SetVisible(true);
  if (repaint) DrawControl(button);
}

void TableViewScreen::ShowTurnMarker(int seat, bool show) {
  auto* marker = dynamic_cast<framework::Animation*>(WidgetOf(ids::kTurnMarker));
  if (marker == nullptr) return;
  // The animation stands still while its place and visibility change, and starts again only if it
  // is to be shown.
  marker->Stop();
  const bool wasShown = marker->IsVisible();
  // Taken before the move, because afterwards the widget knows only its new place.
  const CanvasRect left = RectOf(*marker);
  if (show) {
    const SeatPoint at = LayoutOfSeat(seat).turnMarker;
    MoveWidget(*marker, at.x, at.y);
  }
  marker->SetVisible(show);
  if (show) marker->Start();
  // The animation's next frame comes a quarter second later: the turn must not seem to stay
  // with the last player meanwhile, so where the marker leaves and where it goes paint now.
  if (!IsShowing()) return;
  Canvas* canvas = framework::GetAppCanvas();
  // Visibility and position are already settled here, so drawing the old place paints the table
  // without the marker.
  if (wasShown) DrawScreenClipped(canvas, left);
  if (show) DrawScreenClipped(canvas, RectOf(*marker));
}

namespace {

// One flag for all table screens, not one per screen.
bool wholeScreenRepaints = false;

}  // namespace

void TableViewScreen::SetWholeScreenRepaints(bool whole) {
  wholeScreenRepaints = whole;
  ScreenCanvas::SetWholeCanvasCopies(whole);
}

// Decides by counting messages. If the screen was last up to date at message 500 and this tick is
// message 501, nothing came between, so the marker alone is painted and 501 is recorded. If a tap
// was 501 and the tick is 502, the counts do not meet and a whole paint is posted.
void TableViewScreen::RepaintTurnMarker() {
  const std::uint64_t now = framework::DeliveredMessageCount();
  framework::Application* app = framework::GetApplication();
  // With another screen in front or a child open over this one, the display does not show just
  // this screen, so the short way is closed.
  const bool inFront =
      app != nullptr && app->GetCurrentScreen() == this && GetActiveChild() == nullptr;
  framework::Widget* marker = WidgetOf(ids::kTurnMarker);
  if (!wholeScreenRepaints && inFront && marker != nullptr && screenShownAt_ != 0 &&
      now == screenShownAt_ + 1) {
    // Has to be a named object: it must live through the draw below and ends with this block.
    const framework::OnlyWidgetsInTheClip onlyTheMarker;
    DrawScreenClipped(framework::GetAppCanvas(), RectOf(*marker));
    screenShownAt_ = now;
    return;
  }
  framework::PostAppMessage(platform::WM_PAINT, 0, 0);
  // The posted paint comes next and shows the whole screen, unless another message is first.
  screenShownAt_ = inFront ? now + 1 : 0;
}

void TableViewScreen::PlayBoardCardEffect(int boardIndex) {
  // The card's bitmap and visibility are set before the effect plays and before the card is drawn
  // alone below.
  UpdateBoard(false);
  TableAnimations(Context(), EffectsMayPlay()).PlayBoardCard(boardIndex);
  // The index is checked only for the drawing; a card outside the board or a table not showing
  // gets no paint here.
  if (IsShowing() && boardIndex >= 0 && boardIndex < kBoardCardCount)
    DrawControl(WidgetOf(ids::kBoardCard + boardIndex));
}

void TableViewScreen::PlayWinnerEffect() {
  TableAnimations(Context(), EffectsMayPlay()).PlayWinner();
}

// Sets all the seat's controls from the model first and paints once at the end. Without a table,
// or with a seat outside the range, nothing happens; the helpers called from here rely on these
// checks and do not repeat them.
void TableViewScreen::UpdateSeat(int seat, bool repaint) {
  engine::GameTable* model = Table();
  if (model == nullptr || seat < 0 || seat >= kSeatCount) return;
  if (!model->IsSeatOccupied(seat)) {
    UpdateEmptySeat(seat, repaint);
    return;
  }
  engine::Player* player = model->GetPlayer(seat);
  // A taken seat cannot be offered, so the button that UpdateEmptySeat may have shown goes away.
  if (model->IsOnline()) SetShownIfPresent(WidgetOf(ids::kSitButton + seat), false);
  if (framework::Picture* panel = PictureOf(ids::kSeatPanel + seat))
    panel->SetBitmap(
        PlaceOf(UiSkins(), seat == model->GetMySeat() ? "wndGBPlayerMy" : "wndGBPlayer").bitmap);
  ShowSeatStatus(seat, player->GetStatus());
  SetText(LabelOf(ids::kName + seat), player->GetShortName());
  SetText(LabelOf(ids::kStack + seat), player->GetStatus() == engine::PLAYER_ALL_IN
                                           ? std::u16string(u"A LL     IN")
                                           : SeatAmountText(player->GetChips()));
  ShowHoleCards(seat);
  // Amounts on taken seats go through SeatAmountText, as the stack does; an empty seat uses
  // PlainAmountText.
  ShowSeatBet(seat, true);
  if (framework::Widget* tapArea = WidgetOf(ids::kSeatTapArea + seat)) tapArea->SetDisabled(false);
  ShowSeatPicture(seat);
  if (repaint) RepaintSeat(seat);
}

void TableViewScreen::UpdateEmptySeat(int seat, bool repaint) {
  engine::GameTable* model = Table();
  SetShownIfPresent(WidgetOf(ids::kSeatPicture + seat), false);
  if (framework::Widget* tapArea = WidgetOf(ids::kSeatTapArea + seat)) tapArea->SetDisabled(true);
  SetText(LabelOf(ids::kName + seat), u" ");
  SetText(LabelOf(ids::kStack + seat), u" ");
  SetShownIfPresent(WidgetOf(ids::kStatusMark + seat), false);
  SetShownIfPresent(WidgetOf(ids::kFirstHoleCard + seat), false);
  SetShownIfPresent(WidgetOf(ids::kSecondHoleCard + seat), false);
  // Not simply cleared: a bet that a departed player left in the round stays visible as long as
  // the hand state reports it.
  ShowSeatBet(seat, false);
  if (repaint) RepaintSeat(seat);
  framework::Widget* sit = WidgetOf(ids::kSitButton + seat);
  if (sit == nullptr) return;
  const bool userSeated = model->GetMySeat() != -1;
  sit->SetVisible(!userSeated);
  // Painted separately and after the seat, because RepaintSeat does not have the sit button in its
  // list.
  if (!userSeated && repaint) DrawControl(sit);
}

void TableViewScreen::ShowSeatStatus(int seat, int status) {
  framework::Picture* mark = PictureOf(ids::kStatusMark + seat);
  if (mark == nullptr) return;
  // Only players who are out or have folded carry a mark. Any other status hides it and leaves its
  // old bitmap, which does no harm as showing it again sets a new one.
  const char* entry = status == engine::PLAYER_OUT      ? "wndGBPlStatusOut"
                      : status == engine::PLAYER_FOLDED ? "wndGBPlStatusFold"
                                                        : nullptr;
  mark->SetVisible(entry != nullptr);
  if (entry != nullptr) mark->SetBitmap(PlaceOf(UiSkins(), entry).bitmap);
}

// Needs a table and a player on the seat, which UpdateSeat has made sure of.
void TableViewScreen::ShowHoleCards(int seat) {
  engine::Player* player = Table()->GetPlayer(seat);
  framework::Picture* first = PictureOf(ids::kFirstHoleCard + seat);
  framework::Picture* second = PictureOf(ids::kSecondHoleCard + seat);
  if (first == nullptr || second == nullptr) return;
  const int status = player->GetStatus();
  const bool inHand = status == engine::PLAYER_ACTIVE || status == engine::PLAYER_ALL_IN;
  // A first card with value 0 means that no cards are there yet, so an active player shows none
  // before the deal.
  const bool shown = inHand && player->GetCard1().value != 0;
  first->SetVisible(shown);
  second->SetVisible(shown);
  if (!shown) return;
  SkinBank* cards = Context().GetFirstCardSkins();
  // Other players' cards show their backs until the player's cards are marked as shown; the choice
  // is made afresh at each update.
  if (player->AreCardsShown()) {
    first->SetBitmap(CardPicture(cards, player->GetCard1()));
    second->SetBitmap(CardPicture(cards, player->GetCard2()));
  } else {
    Bitmap* back = PlaceOf(cards, "cardsskin1").bitmap;
    first->SetBitmap(back);
    second->SetBitmap(back);
  }
}

void TableViewScreen::ShowSeatBet(int seat, bool cutToCents) {
  engine::GameTable* model = Table();
  const engine::Player* player = model->IsSeatOccupied(seat) ? model->GetPlayer(seat) : nullptr;
  double amount = player != nullptr ? player->GetRoundBet() : 0.0;
  // The player's own bet comes first and the left bet only fills in for 0. With a round bet of 10
  // the label shows 10 whatever was left; with no player and 25 left it shows 25.
  if (amount == 0.0) amount = model->GetHandState().GetLeftBet(seat);
  const bool shown = amount != 0.0;
  SetShownIfPresent(WidgetOf(ids::kBetChips + seat), shown);
  if (!shown) {
    SetText(LabelOf(ids::kBetAmount + seat), u" ");
    return;
  }
  SetText(LabelOf(ids::kBetAmount + seat),
          cutToCents ? SeatAmountText(amount) : PlainAmountText(amount));
}

// Online, a negative picture index stands for a picture received for the seat, and others select
// from the avatar store. Offline, a human gets the avatar from the settings and a bot the skin
// entry of its type.
void TableViewScreen::ShowSeatPicture(int seat) {
  engine::GameTable* model = Table();
  engine::Player* player = model->GetPlayer(seat);
  framework::Picture* picture = PictureOf(ids::kSeatPicture + seat);
  if (picture == nullptr) return;
  game::AvatarStore* avatars = Context().GetAvatarStore();
  // An emptied seat hid it.
  picture->SetVisible(true);
  if (model->IsOnline()) {
    const int index = player->GetPictureIndex();
    // May be null when no picture has been received or there is no avatar store; the picture
    // control is then given null rather than keeping the previous player's image.
    Bitmap* bitmap = index < 0            ? smallSeatPictures_[static_cast<std::size_t>(seat)].get()
                     : avatars != nullptr ? avatars->GetSmall(index)
                                          : nullptr;
    picture->SetBitmap(bitmap);
    return;
  }
  if (player->GetKind() == engine::KIND_HUMAN) {
    const game::Settings* settings = Context().GetTableSettings();
    if (avatars != nullptr && settings != nullptr)
      picture->SetBitmap(avatars->GetSmall(settings->GetAvatarIndex()));
    return;
  }
  const char* entry = nullptr;
  switch (player->GetBotType()) {
    case engine::BOT_AGGRESSIVE:
      entry = "BotAggressive";
      break;
    case engine::BOT_NORMAL:
      entry = "BotNormal";
      break;
    case engine::BOT_PASSIVE:
      entry = "BotPassive";
      break;
    default:
      // An unknown bot type keeps the bitmap the control already has.
      return;
  }
  picture->SetBitmap(PlaceOf(Context().GetAvatarSkins(), entry).bitmap);
}

void TableViewScreen::RepaintSeat(int seat) {
  Canvas* canvas = framework::GetAppCanvas();
  if (canvas == nullptr || seat < 0 || seat >= kSeatCount) return;
  // Opened before the first draw, so that the seat reaches the display in one step and its
  // half-drawn states do not flicker.
  CanvasBatch batch(canvas);
  // This is the drawing order from back to front. The panel must come first, as it paints over
  // what now hidden controls left on it, and the cards after the panel and picture.
  for (std::int32_t base :
       {ids::kSeatPanel, ids::kSeparator, ids::kSeatPicture, ids::kName, ids::kStack,
        ids::kStatusMark, ids::kFirstHoleCard, ids::kSecondHoleCard, ids::kBetChips}) {
    framework::Widget* widget = WidgetOf(base + seat);
    if (widget != nullptr && widget->IsVisible()) widget->Draw(canvas);
  }
  // The felt behind the old amount comes back with the whole screen under the label.
  if (framework::Widget* bet = WidgetOf(ids::kBetAmount + seat))
    DrawScreenClipped(canvas, RectOf(*bet));
}

// A pot of 0 empties its label. The number shown counts from 1, so pot 0 with 12.5 reads "POT#1
// $12.50".
void TableViewScreen::UpdatePots(bool repaint) {
  const engine::GameTable* model = Table();
  for (int pot = 0; pot < kPotLabelCount; ++pot) {
    const double amount = model != nullptr ? model->GetHandState().GetPot(pot).amount : 0.0;
    SetText(LabelOf(ids::kPot + pot),
            amount != 0.0 ? platform::Format(u"POT#%d  $%.2f", pot + 1, amount) : std::u16string());
  }
  // The rectangle is written out and not taken from the labels, so it has to be changed by hand
  // when PotLabelPosition or the label size changes.
  if (repaint) DrawScreenClipped(framework::GetAppCanvas(), {169, 78, 255, 141});
}

void TableViewScreen::UpdateBoard(bool repaint) {
  const engine::GameTable* model = Table();
  if (model == nullptr) return;
  const engine::HandState& hand = model->GetHandState();
  const int street = hand.GetStreet();
  const auto board = hand.BoardCards();
  SkinBank* cards = Context().GetSecondCardSkins();
  for (int b = 0; b < kBoardCardCount; ++b) {
    framework::Picture* picture = PictureOf(ids::kBoardCard + b);
    if (picture == nullptr) continue;
    // Cards 0 to 2 may show from STREET_PREFLOP on, card 3 from STREET_FLOP and card 4 from
    // STREET_TURN. At STREET_FLOP, card 4 therefore stays hidden even if it already has a value.
    // The comparisons need the street codes to rise in the order of play.
    const bool dealt = street >= engine::STREET_PREFLOP &&
                       (b != 3 || street >= engine::STREET_FLOP) &&
                       (b != 4 || street >= engine::STREET_TURN);
    const engine::Card card = board[static_cast<std::size_t>(b)];
    // The value is tested as well, because the street alone does not tell whether the card has
    // been dealt.
    picture->SetVisible(dealt && card.value != 0);
    if (dealt && card.value != 0)
      picture->SetBitmap(CardPicture(cards, card));
  }
  if (!repaint) return;
  Canvas* canvas = framework::GetAppCanvas();
  if (canvas == nullptr) return;
  CanvasBatch batch(canvas);
  for (int b = 0; b < kBoardCardCount; ++b) {
    framework::Widget* widget = WidgetOf(ids::kBoardCard + b);
    // Only visible cards are drawn, so taking cards off the board needs a paint of the area behind
    // them.
    if (widget != nullptr && widget->IsVisible()) widget->Draw(canvas);
  }
}

// UpdateActionButtons uses the positions: 0 is fold, 1 call, 2 raise, then the plates. Entries may
// be null.
std::array<framework::Widget*, 6> TableViewScreen::ActionControls() const {
  return {WidgetOf(ids::kFoldButton),        WidgetOf(ids::kCallButton),
          WidgetOf(ids::kRaiseButton),       WidgetOf(ids::kButtonBackground1),
          WidgetOf(ids::kButtonBackground2), WidgetOf(ids::kButtonBackground3)};
}

void TableViewScreen::HideActionButtons() {
  Canvas* canvas = framework::GetAppCanvas();
  // Keeps the hiding and the repaint in one update. Without a canvas the controls are still hidden
  // and only the painting falls away.
  CanvasBatch batch(canvas);
  for (framework::Widget* control : ActionControls()) SetShownIfPresent(control, false);
  RepaintActionArea(canvas);
}

void TableViewScreen::UpdateActionButtons(bool repaint) {
  // Null stands for "do not repaint" from here on: the batch does nothing and the last line paints
  // nothing.
  Canvas* canvas = repaint ? framework::GetAppCanvas() : nullptr;
  CanvasBatch batch(canvas);
  const engine::GameTable* model = Table();
  const engine::HandState* hand = model != nullptr ? &model->GetHandState() : nullptr;
  engine::Player* actor = hand != nullptr ? model->GetPlayer(hand->GetSeatToAct()) : nullptr;
  // The order of the tests protects the pointers: once this is true, the table, the hand and the
  // actor all exist.
  const bool userActs = model != nullptr && model->GetState() == engine::TABLE_IN_HAND &&
                        actor != nullptr && actor->GetKind() != engine::KIND_COMPUTER;
  const std::array<framework::Widget*, 6> controls = ActionControls();
  for (framework::Widget* control : controls) SetShownIfPresent(control, userActs);
  if (userActs) {
    // What the actor still owes. With a current bet of 20 and 5 already put in, it is 15 and the
    // buttons read RAISE and CALL; with 20 put in, it is 0 and they read BET and CHECK.
    const double toCall = hand->GetCurrentBet() - actor->GetRoundBet();
    const bool raiseOpen = CanBetOrRaise(*model, hand->GetSeatToAct());
    if (auto* raise = dynamic_cast<framework::Button*>(controls[2]))
      raise->SetText(toCall == 0.0 ? u"BET" : u"RAISE");
    if (auto* call = dynamic_cast<framework::Button*>(controls[1]))
      call->SetText(toCall == 0.0 ? u"CHECK" : u"CALL");
    if (controls[0] != nullptr) controls[0]->SetDisabled(false);
    if (controls[1] != nullptr) controls[1]->SetDisabled(false);
    // The raise button stays in sight but takes no taps when the betting rules do not allow a bet
    // or raise.
    if (controls[2] != nullptr) controls[2]->SetDisabled(!raiseOpen);
  }
  if (canvas != nullptr) RepaintActionArea(canvas);
}

// Works with the plates hidden too, since their rectangles remain; that is how the table behind
// the buttons comes back after HideActionButtons.
void TableViewScreen::RepaintActionArea(Canvas* canvas) {
  const framework::Widget* top = WidgetOf(ids::kButtonBackground1);
  const framework::Widget* bottom = WidgetOf(ids::kButtonBackground3);
  if (canvas == nullptr || top == nullptr || bottom == nullptr) return;
  DrawScreenClipped(canvas, {top->GetRect()->left, top->GetRect()->top, bottom->GetRect()->right,
                             bottom->GetRect()->bottom});
}

}  // namespace table
