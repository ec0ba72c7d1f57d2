/*
 * Builds the table's pictures, labels, bars and chat box once, when the screen is made, and finds
 * them again by id. Bitmaps, places and sizes come from skin entries, the seat layout or fixed
 * numbers, and AddWidget takes each control with a layer number, the higher layer lying over the
 * lower. A control that exists per seat, card or pot gets a base id plus its number, and the
 * update methods reach it through the same sum. The dealer button, turn marker, cards and status
 * marks start hidden and wait for an update to show them.
 */
#include "table/table_view_screen.h"

#include "engine/game_table.h"
#include "engine/player.h"
#include "framework/ui/animation.h"
#include "framework/ui/label.h"
#include "framework/ui/picture.h"
#include "framework/ui/progress_bar.h"
#include "framework/ui/text_list_view.h"
#include "game/settings.h"
#include "game/smooth_picture.h"
#include "graphics/skin_bank.h"
#include "table/amount_text.h"
#include "table/skin_lookup.h"
#include "table/turn_marker.h"

namespace table {

namespace {

constexpr std::int32_t kScreenWidth = 320;
constexpr std::int32_t kScreenHeight = 240;

constexpr Colour kNameColour = 0xFFFF00;
constexpr Colour kStackColour = 0x6464FF;
constexpr Colour kBetColour = 0xFFC896;
constexpr unsigned kRightAligned = 2;
constexpr unsigned kLeftAligned = 0;

// Name and stack texts are right-aligned in this width, so both end 58 pixels from the panel's
// left edge.
constexpr int kPanelWidthOfLabels = 58;
constexpr int kCardWidth = 11;
constexpr int kCardHeight = 21;
// Smaller than the card width on purpose: with cards 11 wide, the second covers the last 3 columns
// of the first and leaves 8 to be seen.
constexpr int kSecondCardOffset = 8;
// The marker has two frames, so one full blink takes 500 ms.
constexpr std::uint32_t kTurnMarkerInterval = 250;
constexpr int kChatLineHeight = 7;

}  // namespace

// Keeps a reference to the context, which must therefore outlive the screen: the destructor still
// reads it. The order of the builders matters only where controls share a layer or where a builder
// looks up controls by id, as the pots do.
TableViewScreen::TableViewScreen(std::int32_t screenId, TableContext& context)
    : ScreenBase(screenId, 0, 0, kScreenWidth, kScreenHeight, nullptr), context_(context) {
  BuildTableControls();
  BuildIndicators();
  BuildSeatPanels();
  for (int seat = 0; seat < kSeatCount; ++seat) BuildSeatControls(seat);
  BuildBoardAndPots();
  BuildChatBox();
}

TableViewScreen::~TableViewScreen() {
  // The context may have no settings, and then there is nothing to save.
  if (game::Settings* settings = context_.GetTableSettings()) settings->LoadSaveSettings(game::SETTINGS_SAVE);
}

void TableViewScreen::BuildTableControls() {
  SkinBank* ui = UiSkins();
  const SkinPlace felt = PlaceOf(ui, "wndGB");
  AddWidget(1,
            new framework::Picture(ids::kFelt, 0, 0, felt.width, felt.height, felt.bitmap, this));
  const SkinPlace bottom = PlaceOf(ui, "wndGB_Bottom");
  AddWidget(1, new framework::Picture(ids::kBottomStrip, bottom.x, bottom.y, bottom.width,
                                      bottom.height, bottom.bitmap, this));

  const SkinPlace dealer = PlaceOf(ui, "wndGBDealer");
  // The position 100, 0 is only a start: ShowDealerButton moves the button to a seat's place
  // before it makes it visible.
  auto* dealerButton = new game::SmoothPicture(ids::kDealerButton, 100, 0, dealer.width,
                                               dealer.height, dealer.bitmap, this);
  dealerButton->SetColorKey(dealer.colourKey);
  dealerButton->SetVisible(false);
  AddWidget(5, dealerButton);

  // The two upper backgrounds leave the bottom two rows of their skin to the one below.
  struct Background {
    std::int32_t id;
    const char* entry;
    int trim;
    std::uint32_t layer;
  };
  // The plates overlap downwards, the first on the highest layer. RepaintActionArea takes its
  // rectangle from the first plate's top left corner to the third one's bottom right, so the first
  // must stay uppermost and the third lowest.
  for (const Background& b : {Background{ids::kButtonBackground1, "wndGBButtonBg1", 2, 5},
                              Background{ids::kButtonBackground2, "wndGBButtonBg2", 2, 4},
                              Background{ids::kButtonBackground3, "wndGBButtonBg3", 0, 3}}) {
    const SkinPlace place = PlaceOf(ui, b.entry);
    auto* picture = new framework::Picture(b.id, place.x, place.y, place.width,
                                           place.height - b.trim, place.bitmap, this);
    // Hidden until UpdateActionButtons finds that the user is to act.
    picture->SetVisible(false);
    AddWidget(b.layer, picture);
  }

  const SkinPlace turn = PlaceOf(ui, "wndGBTurn1");
  // The size and the colour key come from the first frame alone, so the second skin has to match
  // it in both.
  auto* marker = new TurnMarker(ids::kTurnMarker, turn.width, turn.height, this);
  marker->AddFrame(turn.bitmap);
  marker->AddFrame(PlaceOf(ui, "wndGBTurn2").bitmap);
  marker->SetColorKey(turn.colourKey);
  marker->SetInterval(kTurnMarkerInterval);
  marker->SetVisible(false);
  AddWidget(5, marker);
}

void TableViewScreen::BuildIndicators() {
  SkinBank* ui = UiSkins();
  struct Bar {
    std::int32_t id;
    const char* frame;
    const char* fill;
    std::int32_t top, bottom, left, right;
  };
  // The four numbers are the margins in the order top, bottom, left, right.
  for (const Bar& b : {Bar{ids::kBattery, "wndGBBattery", "wndGBBatteryIndGreen", 3, 3, 3, 3},
                       Bar{ids::kRadio, "wndGBRadio", "wndGBRadioInd", 3, 0, 9, 0}}) {
    const SkinPlace frame = PlaceOf(ui, b.frame);
    auto* bar = new framework::ProgressBar(b.id, frame.x, frame.y, frame.width, frame.height, this);
    bar->SetFrameBitmap(frame.bitmap);
    bar->SetFrameColorKey(frame.colourKey);
    bar->SetFillBitmap(PlaceOf(ui, b.fill).bitmap);
    // The fill is keyed with the frame's colour, not with one of its own, so both skins must use
    // the same transparent colour.
    bar->SetFillColorKey(frame.colourKey);
    bar->SetRange(0, 100);
    bar->SetMargins(b.top, b.bottom, b.left, b.right);
    bar->SetStep(1);
    // Both bars start full, at the top of the range of 0 to 100, until the indicators are first
    // updated.
    bar->SetValue(100);
    AddWidget(4, bar);
  }
  const SkinPlace off = PlaceOf(ui, "wndGBRadioOff");
  auto* radioOff =
      new framework::Picture(ids::kRadioOff, off.x, off.y, off.width, off.height, off.bitmap, this);
  radioOff->SetColorKey(off.colourKey);
  radioOff->SetVisible(false);
  // One layer above the radio bar, so that it covers the bar when it is shown.
  AddWidget(5, radioOff);
}

void TableViewScreen::BuildSeatPanels() {
  SkinBank* ui = UiSkins();
  const SkinPlace panel = PlaceOf(ui, "wndGBPlayer");
  const SkinPlace separator = PlaceOf(ui, "wndGBPlayerSeparator");
  const engine::GameTable* model = Table();
  const bool userSeated = model != nullptr && model->GetMySeat() != -1;
  // Seat 0 comes last so that its panel lies over its neighbours'.
  for (int seat : {1, 2, 3, 4, 5, 6, 7, 0}) {
    const SeatPoint origin = LayoutOfSeat(seat).panel;
    Bitmap* panelBitmap = panel.bitmap;
    // The user's panel differs only in its bitmap; place and size still come from the common panel
    // entry, so the two skins need the same size.
    if (seat == 0 && userSeated) panelBitmap = PlaceOf(ui, "wndGBPlayerMy").bitmap;
    AddWidget(2, new framework::Picture(ids::kSeatPanel + seat, origin.x, origin.y, panel.width,
                                        panel.height, panelBitmap, this));
    // For seats 1 to 7 the skin's x counts from the panel's left edge; seat 0 has a fixed screen x
    // instead. The y counts from the panel for all seats.
    const int separatorX = seat == 0 ? 28 : origin.x + separator.x;
    AddWidget(3, new framework::Picture(ids::kSeparator + seat, separatorX, origin.y + separator.y,
                                        separator.width, separator.height, separator.bitmap, this));
  }
}

// Fills the seat from the model as it is now, so a screen opened during a hand starts with the
// right name, stack and bet. Without a table or a player the bet counts as 0, the texts become a
// single space and the chips stay hidden.
void TableViewScreen::BuildSeatControls(int seat) {
  SkinBank* ui = UiSkins();
  const SeatLayout& layout = LayoutOfSeat(seat);
  const SeatPoint origin = layout.panel;
  const engine::GameTable* model = Table();
  engine::Player* player =
      model != nullptr && model->IsSeatOccupied(seat) ? model->GetPlayer(seat) : nullptr;
  const double roundBet = player != nullptr ? player->GetRoundBet() : 0.0;

  const SkinPlace out = PlaceOf(ui, "wndGBPlStatusOut");
  auto* mark = new framework::Picture(ids::kStatusMark + seat, origin.x + 4, origin.y + 3,
                                      out.width, out.height, out.bitmap, this);
  mark->SetColorKey(out.colourKey);
  mark->SetVisible(false);
  AddWidget(6, mark);

  auto* name = new framework::Label(ids::kName + seat, origin.x, origin.y + 3, kPanelWidthOfLabels,
                                    11, this);
  name->SetBitmapFont(context_.FindFont("SmallAvatar"));
  name->SetTextColor(kNameColour);
  name->SetFormat(kRightAligned);
  name->SetText(player != nullptr ? std::u16string_view(player->GetShortName()) : u" ");
  AddWidget(4, name);

  auto* stack = new framework::Label(ids::kStack + seat, origin.x, origin.y + 39,
                                     kPanelWidthOfLabels, 12, this);
  stack->SetBitmapFont(context_.FindFont("PotNumber"));
  stack->SetTextColor(kStackColour);
  stack->SetFormat(kRightAligned);
  stack->SetText(player != nullptr ? PlainAmountText(player->GetChips()) : u" ");
  AddWidget(4, stack);

  const SkinPlace chipsSkin = PlaceOf(ui, "wndGBFishka");
  const SeatPoint chipsAt = BetChipsPosition(seat);
  auto* chips = new framework::Picture(ids::kBetChips + seat, chipsAt.x, chipsAt.y, chipsSkin.width,
                                       chipsSkin.height, chipsSkin.bitmap, this);
  chips->SetColorKey(chipsSkin.colourKey);
  // The chips and the amount beside them follow the same test, so that one is not seen without the
  // other.
  chips->SetVisible(roundBet != 0.0);
  AddWidget(3, chips);

  const SeatPoint betAt = BetLabelPosition(seat);
  auto* bet = new framework::Label(ids::kBetAmount + seat, betAt.x, betAt.y, 61, 10, this);
  bet->SetBitmapFont(context_.FindFont("Bet"));
  bet->SetTextColor(kBetColour);
  bet->SetFormat(kRightAligned);
  bet->SetText(roundBet != 0.0 ? PlainAmountText(roundBet) : u" ");
  AddWidget(4, bet);

  // Both cards start with the back of the first card bank; ShowHoleCards later sets faces or backs
  // and decides whether they show.
  Bitmap* back = PlaceOf(context_.GetFirstCardSkins(), "cardsskin1").bitmap;
  const SeatPoint cardsAt = layout.holeCards;
  auto* first = new framework::Picture(ids::kFirstHoleCard + seat, cardsAt.x, cardsAt.y, kCardWidth,
                                       kCardHeight, back, this);
  first->SetVisible(false);
  AddWidget(5, first);
  auto* second = new framework::Picture(ids::kSecondHoleCard + seat, cardsAt.x + kSecondCardOffset,
                                        cardsAt.y, kCardWidth, kCardHeight, back, this);
  second->SetVisible(false);
  AddWidget(6, second);
}

void TableViewScreen::BuildBoardAndPots() {
  // Board cards use the second card bank and take their size from its back, unlike the hole cards
  // with their fixed size.
  const SkinPlace back = PlaceOf(context_.GetSecondCardSkins(), "cardsskin1");
  for (int card = 0; card < kBoardCardCount; ++card) {
    const SeatPoint at = BoardCardPosition(card);
    auto* picture = new framework::Picture(ids::kBoardCard + card, at.x, at.y, back.width,
                                           back.height, back.bitmap, this);
    picture->SetColorKey(back.colourKey);
    picture->SetVisible(false);
    // Each card lies over the one before it.
    AddWidget(static_cast<std::uint32_t>(5 + card), picture);
  }
  const BitmapFont* potFont = context_.FindFont("Pot");
  for (int pot = 0; pot < kPotLabelCount; ++pot) {
    const SeatPoint at = PotLabelPosition(pot);
    auto* label = new framework::Label(ids::kPot + pot, at.x, at.y, 87, 8, this);
    label->SetBitmapFont(potFont);
    label->SetFormat(kLeftAligned);
    AddWidget(4, label);
  }
  // Has to come after the loop, because it finds the labels by id and skips missing ones without a
  // word. It is told not to repaint, as the screen is still being built.
  UpdatePots(false);
}

void TableViewScreen::BuildChatBox() {
  SkinBank* ui = UiSkins();
  const SkinPlace box = PlaceOf(ui, "wndGBChat");
  auto* chat = new framework::TextListView(ids::kChatBox, box.x, box.y, box.width, box.height, 0,
                                           kChatLineHeight, context_.GetSmileySkins(), this);
  // The background and scroll buttons need the skin bank by reference, so without a bank the chat
  // box goes without them.
  if (ui != nullptr) {
    chat->SetBackground(*ui, "wndGBChat");
    chat->AddScrollButton(false, 275, 2, *ui, "wndGBChatUp", "wndGBChatUpActive", nullptr);
    chat->AddScrollButton(true, 275, 14, *ui, "wndGBChatDown", "wndGBChatDownActive", nullptr);
  }
  chat->SetFont(u"Arial", 9, 5, 400, 0, 0);
  chat->SetMargins(0, 0, 3, 1);
  if (const game::Settings* settings = context_.GetTableSettings()) {
    for (int n = 0; n < settings->GetSmileyCount(); ++n) {
      // A null entry is skipped and the rest are still added.
      if (const game::SmileyEntry* smiley = settings->GetSmiley(n))
        chat->AddSmiley(smiley->code, smiley->name);
    }
  }
  // This layer lies well above those of the board cards, which start at 5 and rise by one per
  // card.
  AddWidget(29, chat);
}

framework::Widget* TableViewScreen::WidgetOf(std::int32_t id) const { return FindWidget(id); }

framework::Picture* TableViewScreen::PictureOf(std::int32_t id) const {
  // The cast gives null both for a missing id and for a control of another type, so callers have
  // one check to make.
  return dynamic_cast<framework::Picture*>(FindWidget(id));
}

framework::Label* TableViewScreen::LabelOf(std::int32_t id) const {
  return dynamic_cast<framework::Label*>(FindWidget(id));
}

}  // namespace table
