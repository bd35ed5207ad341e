#include <string>

#include "engine/ClipPlayer.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Box.h"
#include "engine/ui/GridArranger.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/TapCatcher.h"
#include "grid/AlphaFollower.h"
#include "grid/BoardClock.h"
#include "grid/ErrorPopup.h"
#include "grid/GridItem.h"
#include "grid/GridManager.h"
#include "grid/HowToCard.h"
#include "grid/LevelComplete.h"
#include "grid/LevelUI.h"
#include "grid/NoStepPopup.h"
#include "grid/PriceText.h"
#include "grid/RefrashGame.h"
#include "grid/SearchItem.h"
#include "grid/SelectedLevelPopup.h"
#include "grid/ViewItem.h"
#include "localization/LocalizedText.h"
#include "scene/Build.h"
#include "economy/CoinBalance.h"
#include "scene/CoinCounter.h"
#include "scene/Theme.h"
#include "scene/Windows.h"
#include "scene/designer/GridValues.h"
#include "audio/ButtonAnimation.h"
#include "wordpuzzle/AnswerChar.h"
#include "wordpuzzle/AnswerPanel.h"

namespace mg {

namespace {

using namespace build;
namespace values = designer::grid;

// A button that runs `fn`, with the press animation and the click sound.
template <class Fn>
PushButton& actionButton(SceneObject& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                         const std::string& tag, Fn fn, float fontSize = 52) {
  PushButton& b = button(parent, std::move(name), anchor, pos, size, color, tag, fontSize);
  // The lambdas passed in here hold their component by reference, so the component must live as
  // long as the button. That holds because the two sit in the same window.
  b.addSceneListener(fn);
  b.object().add<ButtonAnimation>();
  return b;
}

// A group with an "Exit" clip (fade and slide out) and an "Enter" clip (back in).
SceneObject& animatedGroup(SceneObject& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size, float slide) {
  SceneObject& o = node(parent, std::move(name), anchor, pos, size);
  o.add<AlphaGroup>();
  auto& clips = o.add<ClipPlayer>();
  // A positive slide moves the group up. The game screen's header rests at y -100 with a slide of
  // 220, so it leaves to y 120, above its top anchor.
  const Vec2 away{pos.x, pos.y + slide};
  // Alpha and position run over the same 0.2 span, so the group is fully transparent exactly when
  // it reaches the away position.
  clips.addClip("Exit", {{{ClipStep::Property::Alpha, {1, 1}, {0, 0}, 0, 0.2},
                          {ClipStep::Property::Position, pos, away, 0, 0.2}},
                         false});
  // Mirrors Exit track by track and ends at pos with alpha 1, so playing one after the other
  // brings the group back to where it was built.
  clips.addClip("Enter", {{{ClipStep::Property::Alpha, {0, 0}, {1, 1}, 0, 0.2},
                           {ClipStep::Property::Position, away, pos, 0, 0.2}},
                          false});
  return o;
}

// A picture layer of a cell: fills the cell, starts transparent, lets taps through.
Picture& cellLayer(SceneObject& cell, std::string name, Color color, float alpha) {
  SceneObject& o = filler(cell, std::move(name));
  // The colour keeps its red, green and blue even at alpha 0, so showing a layer later only takes
  // a change of alpha.
  auto& p = o.add<Picture>(color.withAlpha(alpha), 18);
  // The layer covers the whole cell; if it caught taps, they would not reach the PushButton on the
  // cell itself.
  p.catchesTaps = false;
  return p;
}

// The cell template: a tile with its overlays, cloned for every cell of a board. The cell
// is where taps land; everything it shows sits on its face, so a Fifteen tile's slide is
// drawn by moving the face while the cell already stands in its new place.
GridItem& buildCellTemplate(SceneObject& parent) {
  SceneObject& cell = node(parent, "CellTemplate", topLeft, {0, 0}, {196, 196});
  auto& b = cell.add<PushButton>();
  b.interactable = false;
  auto& item = cell.add<GridItem>();
  item.duration = values::cellDuration;
  item.slideDuration = values::slideDuration;
  SceneObject& face = filler(cell, "Face");
  item.face = face.get<Box>();
  item.background = &face.add<Picture>(theme::panelLight, 18);
  item.background->catchesTaps = false;
  item.color = &cellLayer(face, "Color", theme::primary, 0);
  item.icon = &cellLayer(face, "Icon", {1, 1, 1, 1}, 0);
  item.selected = &cellLayer(face, "Selected", theme::secondary, 0);
  item.selected->outline = true;
  item.error = &cellLayer(face, "Error", theme::negative, 0);
  // The knight itself, on the square it stands on.
  Picture& knight = picture(face, "Current", centre, {0, 0}, {150, 150}, values::knightPicture);
  knight.catchesTaps = false;
  knight.setAlpha(0);
  knight.object().get<Box>()->fill().sizeDelta = {-40, -40};  // as large as the cell allows
  item.current = &knight;
  // A paired card: dimmed under a tick, unlike a card turned and waiting.
  SceneObject& found = filler(face, "Found");
  found.add<Picture>(theme::background.withAlpha(0.55f), 18).catchesTaps = false;
  picture(found, "Tick", topRight, {-34, -34}, {56, 56}, values::tickPicture).catchesTaps = false;
  found.setActive(false);
  item.foundMark = &found;
  Label& value = text(face, "Value", centre, {0, 0}, {180, 180}, "", 96, theme::textDark);
  value.bold = true;
  value.setAlpha(0);
  value.object().get<Box>()->fill();
  item.uiValue = &value;
  Label& symbol = text(face, "Symbol", centre, {0, 0}, {180, 180}, "", 110, theme::textDark);
  symbol.setAlpha(0);
  symbol.object().get<Box>()->fill();
  symbol.object().add<AlphaFollower>().source = item.color;
  item.symbol = &symbol;
  cell.setActive(false);
  return item;
}

// The palette of the Colors game: swatch i calls ItemValue(i); swatch 0 (no colour)
// cannot be picked.
GridArranger& buildPalette(SceneObject& parent, GridManager& gm) {
  SceneObject& row = node(parent, "Colors", top, {0, -1560}, {1000, 120});
  auto& arranger = row.add<GridArranger>();
  arranger.columns = static_cast<int>(values::palette.size());
  arranger.cellSize = {115, 115};
  arranger.spacing = {10, 10};
  arranger.paddingLeft = (1000 - 8 * 115 - 7 * 10) / 2.0f;
  for (size_t i = 0; i < values::palette.size(); ++i) {
    const auto& swatch = values::palette[i];
    PushButton& b = button(row, "swatch-" + std::to_string(i), topLeft, {0, 0}, {115, 115}, Color::rgb(swatch.rgb));
    widenReach(b.object());
    const int index = static_cast<int>(i);
    b.addSceneListener([&gm, index] { gm.ItemValue(index); });
    b.object().add<ButtonAnimation>();
    Label& mark = text(b.object(), "Symbol", centre, {0, swatch.lift}, {100, 100}, swatch.symbol, 64,
                       theme::labelOn(Color::rgb(swatch.rgb)));
    mark.bold = true;
    if (swatch.pickable) continue;
    // A swatch that cannot be picked looks it: greyed, under a no-entry sign.
    b.interactable = false;
    b.disabledAlpha = values::disabledHintAlpha;
    picture(b.object(), "NoEntry", centre, {0, 0}, {84, 84}, values::noEntryPicture);
  }
  return arranger;
}

void buildGameManagerScreen(SceneContext& ctx) {
  SceneObject& w = window(ctx.canvas, "GameManagerScreen");
  // An opaque screen: it comes on at once over the screen it replaces and stays whole
  // while the home screen comes in over it, so no two screens show through each other.
  w.get<ClipPlayer>()->setEnabled(false);
  panel(w, "Background", centre, {0, 0}, {0, 0}, theme::background, 0).object().get<Box>()->fill();
  auto& gm = w.add<GridManager>();
  for (const auto& s : values::items) gm.items.push_back({s.x, s.y});
  gm.dataRu = values::dataRu;
  gm.dataEn = values::dataEn;
  for (int i = 0; i < values::iconCount; ++i) gm.Icons.push_back(ctx.assets.picture(values::iconPath(i)));

  SceneObject& header = animatedGroup(w, "Header", top, {0, -100}, {1020, 150}, 220);
  build::coinCounter(header, "CoinCounter", centre, {0, 0}, {320, 110});
  gm.title = &localized(header, "Title", centre, {0, -104}, {900, 64}, "txtBrainTraining", 48, theme::accent);
  gm.title->bold = true;
  for (const auto& [key, tag] : values::titleTags) gm.titleTags[key] = tag;
  gm.header = &header;

  SceneObject& back = animatedGroup(w, "Back", topLeft, {150, -86}, {240, 132}, 220);
  actionButton(back, "btnBack", centre, {0, 0}, {240, 132}, theme::panel, "txtBack", [&gm] { gm.OnBackButtonPressed(); },
               44);
  gm.btnBack = &back;
  actionButton(w, "btnSelectLevel", topRight, {-150, -86}, {240, 132}, theme::panel, "txtLevels",
               [&gm] { gm.OnSelectLevelButtonPressed(); }, 44);

  // Counters: successes on the left, errors on the right.
  // Narrow enough to leave the "?" button at the right its own corner.
  constexpr Vec2 kCounter{380, 90}, kCounterText{360, 80};
  constexpr Vec2 kLeftSlot{-240, -272}, kRightSlot{240, -272};
  gm.Count = &node(w, "Count", top, kLeftSlot, kCounter);
  panel(*gm.Count, "Frame", centre, {0, 0}, kCounter, theme::panel).catchesTaps = false;
  gm.uiCount = &text(*gm.Count, "uiCount", centre, {0, 0}, kCounterText, "0/3", 52, theme::positiveText);
  gm.Error = &node(w, "Error", top, kRightSlot, kCounter);
  panel(*gm.Error, "Frame", centre, {0, 0}, kCounter, theme::panel).catchesTaps = false;
  gm.uiError = &text(*gm.Error, "uiError", centre, {0, 0}, kCounterText, "0/3", 52, theme::negativeText);
  // The Schulte table's time, where the other games count errors.
  gm.Time = &node(w, "Time", top, kRightSlot, kCounter);
  panel(*gm.Time, "Frame", centre, {0, 0}, kCounter, theme::panel).catchesTaps = false;
  gm.clock = &w.add<BoardClock>();
  gm.clock->label = &text(*gm.Time, "uiTime", centre, {0, 0}, kCounterText, "0:00", 52, theme::accent);
  gm.Time->setActive(false);
  // Fifteen takes back its moves one at a time, there too.
  gm.undo = &actionButton(w, "btnUndo", top, kRightSlot, kCounter, theme::panel, "txtUndo",
                          [&gm] { gm.OnUndoButtonPressed(); }, 44);
  gm.undo->disabledAlpha = values::disabledUndoAlpha;
  widenReach(gm.undo->object());
  gm.undo->object().setActive(false);

  // The grid: rows from the top, columns centred.
  SceneObject& grid = node(w, "Grid", top, {0, -330 - values::gridAreaHeight / 2},
                           {values::gridAreaWidth, values::gridAreaHeight});
  gm.gridLayoutGroup = &grid.add<GridArranger>();
  gm.gridLayoutGroup->centreColumns = true;
  gm.itemPrefab = &buildCellTemplate(w);
  gm.Colors = &buildPalette(w, gm);

  // Hints.
  SceneObject& hints = node(w, "Hints", bottom, {0, 130}, {1020, 150});
  gm.reset = &actionButton(hints, "btnRefrash", left, {165, 0}, {320, 140}, theme::secondary, "txtRefrash",
                           [&gm] { gm.Refrash(); }, 44);
  gm.search = &actionButton(hints, "btnSearsh", centre, {0, 0}, {320, 140}, theme::secondary, "txtSearch",
                            [&gm] { gm.Searsh(); }, 44);
  gm.view = &actionButton(hints, "btnView", right, {-165, 0}, {320, 140}, theme::secondary, "txtView",
                          [&gm] { gm.View(); }, 44);
  // A hint a game does not offer is seen to be off.
  for (PushButton* b : {gm.reset, gm.search, gm.view}) b->disabledAlpha = values::disabledHintAlpha;
  ctx.windows.gameManagerScreen = &w;
}

// A confirmation popup: panel, title, message, Yes and Close.
SceneObject& offerPanel(SceneObject& w, const std::string& titleTag, const std::string& messageTag) {
  SceneObject& box = panel(w, "Panel", centre, {0, 0}, {900, 760}, theme::panel, theme::radius).object();
  localized(box, "Title", top, {0, -90}, {600, 100}, titleTag, theme::titleSize, theme::text);
  localized(box, "Message", centre, {0, 40}, {780, 260}, messageTag, theme::bodySize, theme::text);
  return box;
}

// A hint offer: its message names the wallet's price for the hint ("{0}" in the text).
template <class Offer>
SceneObject& buildHintPopup(SceneContext& ctx, const char* name, const std::string& titleTag,
                            const std::string& messageTag) {
  SceneObject& w = window(ctx.canvas, name, true);
  auto& offer = w.add<Offer>();
  SceneObject& box = panel(w, "Panel", centre, {0, 0}, {900, 760}, theme::panel, theme::radius).object();
  localized(box, "Title", top, {0, -90}, {600, 100}, titleTag, theme::titleSize, theme::text);
  Label& message = text(box, "Message", centre, {0, 40}, {780, 260}, "", theme::bodySize, theme::text);
  auto& price = message.object().add<PriceText>();
  price.txtTag = messageTag;
  price.purpose = offer.purpose();
  actionButton(box, "btnYes", bottom, {0, 120}, {560, 150}, theme::primary, "txtYes",
               [&offer] { offer.OnYesButtonPressed(); }, 60);
  actionButton(box, "btnClose", topRight, {-80, -80}, {132, 132}, theme::negative, "X",
               [&offer] { offer.OnCloseButtonPressed(); }, 60);
  return w;
}

void buildErrorPopups(SceneContext& ctx) {
  SceneObject& e = window(ctx.canvas, "ErrorPopup", true);
  auto& error = e.add<ErrorPopup>();
  SceneObject& box = offerPanel(e, "txtErrorTitle", "txtErrorMessage");
  box.get<Box>()->sizeDelta = {900, 900};
  actionButton(box, "btnWatchVideo", bottom, {0, 300}, {640, 140}, theme::positive, "txtWatchVideo",
               [&error] { error.OnWatchVideoButtonPressed(); }, 48);
  actionButton(box, "btnYes", bottom, {0, 120}, {640, 140}, theme::primary, "txtLevels",
               [&error] { error.OnYesButtonPressed(); }, 48);
  actionButton(box, "btnClose", topRight, {-80, -80}, {132, 132}, theme::negative, "X",
               [&error] { error.OnCloseButtonPressed(); }, 60);
  ctx.windows.errorPopup = &e;

  SceneObject& n = window(ctx.canvas, "ErrorNoStepPopup", true);
  auto& noStep = n.add<NoStepPopup>();
  SceneObject& nbox = offerPanel(n, "txtNoStepTitle", "txtNoStepMessage");
  actionButton(nbox, "btnYes", bottom, {0, 120}, {560, 150}, theme::primary, "txtTryAgain",
               [&noStep] { noStep.OnYesButtonPressed(); }, 52);
  actionButton(nbox, "btnClose", topRight, {-80, -80}, {132, 132}, theme::negative, "X",
               [&noStep] { noStep.OnCloseButtonPressed(); }, 60);
  ctx.windows.errorNoStepPopup = &n;
}

// One entry of the level picker, cloned per level key.
LevelUI& buildLevelTemplate(SceneObject& parent) {
  SceneObject& o = node(parent, "LevelTemplate", topLeft, {0, 0}, {250, 250});
  o.add<AlphaGroup>();
  o.add<Picture>(theme::secondary, theme::radius);
  o.add<PushButton>();
  o.add<ButtonAnimation>();
  auto& ui = o.add<LevelUI>();
  ui.imgIcon = &picture(o, "imgIcon", top, {0, -70}, {100, 100}, values::iconPath(0)).object();
  // The green tick on a dark badge: on the blue face alone it hardly stands out.
  Picture& badge = panel(o, "SignBadge", topRight, {-38, -38}, {64, 64}, theme::background, 32);
  picture(badge.object(), "imgSign", centre, {0, 0}, {52, 52}, values::tickPicture).catchesTaps = false;
  ui.imgSign = &badge.object();
  // The level to win next: a play sign where the won ones wear their tick.
  Picture& next = panel(o, "NextBadge", topRight, {-38, -38}, {64, 64}, theme::background, 32);
  next.catchesTaps = false;
  picture(next.object(), "imgNext", centre, {0, 0}, {48, 48}, values::playPicture);
  ui.imgNext = &next.object();
  ui.imgLock = &picture(o, "imgLock", top, {0, -70}, {96, 96}, values::lockPicture).object();
  ui.imgAds = &picture(o, "imgAds", topRight, {-38, -38}, {60, 60}, values::videoPicture).object();
  for (SceneObject* sign : {ui.imgSign, ui.imgLock, ui.imgAds}) sign->get<Picture>()->catchesTaps = false;
  // The video caption in coin yellow on a dark band: on the blue face it would not stand
  // out. One short word, large enough to read on a phone beside the video sign.
  Picture& adBand = panel(o, "txtAds", bottom, {0, 34}, {230, 60}, theme::background, 14);
  adBand.catchesTaps = false;
  Label& caption = localized(adBand.object(), "Caption", centre, {0, 0}, {220, 56}, "txtAdsShort", 44, theme::accent);
  caption.bold = true;
  caption.minSize = values::minCaptionSize;
  ui.txtAds = &adBand.object();
  ui.txtLevel = &text(o, "txtLevel", centre, {0, -30}, {230, 80}, "", 60, theme::text);
  o.setActive(false);
  return ui;
}

void buildSelectLevelPopup(SceneContext& ctx) {
  SceneObject& w = window(ctx.canvas, "SelectLevelPopup", true);
  auto& picker = w.add<SelectedLevelPopup>();
  SceneObject& box = panel(w, "Panel", centre, {0, 0}, {960, 1500}, theme::panel, theme::radius).object();
  localized(box, "Title", top, {0, -90}, {640, 100}, "txtLevels", theme::titleSize, theme::text);
  actionButton(box, "btnClose", topRight, {-80, -80}, {132, 132}, theme::negative, "X",
               [&picker] { picker.OnCloseButtonPressed(); }, 60);

  SceneObject& root = node(box, "LevelContentRoot", top, {0, -780}, {880, 1200});
  auto& area = root.add<ScrollArea>();
  SceneObject& content = node(root, "LevelContent", top, {0, 0}, {800, 1800});
  content.get<Box>()->pivot = {0.5f, 1};
  area.content = content.get<Box>();
  auto& arranger = content.add<GridArranger>();
  arranger.columns = 3;
  arranger.cellSize = {250, 250};
  arranger.spacing = {25, 25};
  arranger.paddingLeft = 12;
  picker.levelContentRoot = &root;
  picker.levelContentScroll = &content;
  picker.levelUIPref = &buildLevelTemplate(w);
  ctx.windows.selectLevelPopup = &w;
}

// The tile row of the level-complete screen: an answer panel with its own tile template.
AnswerPanel& buildTiles(SceneObject& parent) {
  SceneObject& row = node(parent, "Tiles", centre, {0, 430}, {1000, 130});
  auto& panelComponent = row.add<AnswerPanel>();
  auto& arranger = row.add<RowArranger>();
  // With 110 wide tiles a new tile starts every 122. Eight tiles take 964 of the 1000 wide row,
  // while nine would take 1086.
  arranger.spacing = 12;
  // The tile template is a sibling of the row, so the row's arranger does not count it as a
  // letter.
  SceneObject& tile = node(parent, "TileTemplate", centre, {0, 0}, {110, 110});
  tile.add<Picture>(theme::primary, 18).catchesTaps = false;
  auto& slot = tile.add<AnswerChar>();
  slot.txtChar = &text(tile, "Text", centre, {0, 0}, {100, 100}, "", 70, theme::text);
  slot.txtChar->bold = true;
  tile.setActive(false);
  panelComponent.answerButtonTemplate = &tile;
  // The panel component sits on the very row it is given as the place for its tiles.
  panelComponent.answerPanel = &row;
  return panelComponent;
}

void buildLevelComplete(SceneContext& ctx) {
  SceneObject& w = window(ctx.canvas, "LevelComplete", true);
  auto& done = w.add<LevelComplete>();
  // A panel of its own: the won board beneath does not show through.
  panel(w, "Panel", centre, {0, 0}, {1000, 1700}, theme::panel, theme::radius).catchesTaps = false;
  // The balance the reward flies to, counting up as it lands, at the top of the panel.
  SceneObject& counter = build::coinCounter(w, "CoinCounter", top, {0, -172}, {320, 100}).object();
  done.coinCounter = &counter;
  SceneObject& header = animatedGroup(w, "Header", top, {0, -320}, {1000, 200}, 200);
  localized(header, "Title", centre, {0, 0}, {1000, 160}, "txtLevelComplete", 96, theme::accent).bold = true;
  done.header = &header;

  SceneObject& content = node(w, "Content", centre, {0, -60}, {1080, 1300});
  done.answerPanel = &buildTiles(content);
  // The circle on the left; what it measures on the right, beside the slice, not on it.
  constexpr Vec2 kRing{-220, 30}, kRingSize{400, 400};
  SceneObject& ring = node(content, "ProgressRing", centre, kRing, kRingSize);
  ring.add<Picture>(theme::background, kRingSize.x / 2).catchesTaps = false;
  Picture& circle = panel(content, "imgProgressCircle", centre, kRing, kRingSize, theme::positive, kRingSize.x / 2);
  circle.catchesTaps = false;
  circle.fill = FillMode::Radial;
  circle.object().setActive(false);
  done.imgProgressCircle = &circle;
  Label& percent = text(content, "txtLevelProgress", centre, {230, 150}, {420, 140}, "", 110, theme::text);
  percent.bold = true;
  percent.object().setActive(false);
  done.txtLevelProgress = &percent;
  Label& caption = text(content, "ProgressCaption", centre, {230, 20}, {420, 110}, "", 44, theme::text);
  caption.object().setActive(false);
  done.txtProgressCaption = &caption;
  Label& reward = text(content, "Reward", centre, {230, -110}, {420, 80}, "", 56, theme::accent);
  reward.bold = true;
  done.txtReward = &reward;
  // The board's time or moves and the best, between the ring and the button.
  done.txtScore = &text(content, "Score", centre, {0, -262}, {900, 70}, "", 56, theme::text);
  done.txtScore->bold = true;
  done.txtScore->object().setActive(false);
  done.txtBest = &text(content, "BestScore", centre, {0, -338}, {900, 62}, "", 46, theme::accent);
  done.txtBest->object().setActive(false);
  done.btnLevelComplete = &actionButton(content, "btnContinue", bottom, {0, 120}, {640, 170}, theme::primary,
                                        "txtContinue", [&done] { done.OnContinueButtonPressed(); }, 64);
  content.setActive(false);
  done.levelcompleteContent = &content;
  // The flying coins, over everything else on the screen.
  SceneObject& flights = filler(w, "CoinFlights");
  done.coinFlights = &flights;
  Picture& coin = picture(w, "CoinTemplate", centre, {0, 0}, {84, 84}, values::coinPicture);
  coin.object().setActive(false);
  done.coinTemplate = &coin.object();
  ctx.windows.levelCompleteScreen = &w;
}

// The card that explains a game, closed by a tap anywhere, and the "?" button of the grid
// screen that opens it again.
void buildHowToCard(SceneContext& ctx) {
  SceneObject& w = window(ctx.canvas, "HowToCard", true);
  auto& card = w.add<HowToCard>();
  w.add<TapCatcher>().onTap = [&card](Vec2) { card.OnCloseButtonPressed(); };
  SceneObject& box = panel(w, "Panel", centre, {0, 0}, {900, 760}, theme::panel, theme::radius).object();
  Label& title = localized(box, "Title", top, {0, -100}, {600, 110}, "txtBrainTraining", theme::titleSize, theme::accent);
  card.title = title.object().get<LocalizedText>();
  Label& message = localized(box, "Message", centre, {0, 20}, {780, 380}, values::howToTags[0].second, theme::bodySize,
                             theme::text);
  card.message = message.object().get<LocalizedText>();
  localized(box, "Dismiss", bottom, {0, 90}, {780, 80}, "txtHowToDismiss", 40, theme::positiveText);
  actionButton(box, "btnClose", topRight, {-80, -80}, {132, 132}, theme::negative, "X",
               [&card] { card.OnCloseButtonPressed(); }, 60);
  for (const auto& [kind, tag] : values::howToTags) card.messageTags[kind] = tag;
  ctx.windows.howToCard = &w;
  SceneObject& screen = *ctx.windows.gameManagerScreen;
  auto& gm = *screen.get<GridManager>();
  gm.howTo = &card;
  PushButton& howTo = actionButton(screen, "btnHowTo", topRight, {-56, -204}, {80, 80}, theme::panel, "?", [&card] { card.OnHelpButtonPressed(); },
               52);
  widenReach(howTo.object());
}

}  // namespace

void buildGridWindows(SceneContext& ctx) {
  buildGameManagerScreen(ctx);
  buildHowToCard(ctx);
  ctx.windows.refrashPopup = &buildHintPopup<RefrashGame>(ctx, "RefrashPopup", "txtRefrashTitle", "txtRefrashMessage");
  ctx.windows.searchPopup = &buildHintPopup<SearchItem>(ctx, "SearchPopup", "txtSearchTitle", "txtSearchMessage");
  ctx.windows.viewPopup = &buildHintPopup<ViewItem>(ctx, "ViewPopup", "txtViewTitle", "txtViewMessage");
  buildErrorPopups(ctx);
  buildSelectLevelPopup(ctx);
  buildLevelComplete(ctx);
}

}  // namespace mg
