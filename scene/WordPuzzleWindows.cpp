/*
 * Builds the word puzzle's screens: the episode list, the level list, the play screen and the two
 * hint offers. The helpers create scene objects, add components to them and link those components
 * by raw pointers, so a part has to exist before the one that points at it. Things made in varying
 * numbers, the episode entries and answer slots, are left as switched-off templates, while the
 * tray letters and level slots are built here in full. Buttons reach their components either
 * through a named scene call or through a lambda that holds a reference to the component.
 */
#include <string>

#include "engine/ClipPlayer.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Box.h"
#include "engine/ui/GridArranger.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/TapCatcher.h"
#include "scene/Build.h"
#include "scene/CoinCounter.h"
#include "scene/Theme.h"
#include "scene/Windows.h"
#include "scene/designer/ShellValues.h"
#include "scene/designer/WordPuzzleValues.h"
#include "shell/DespawnParticle.h"
#include "wordpuzzle/AnswerChar.h"
#include "wordpuzzle/AnswerPanel.h"
#include "wordpuzzle/EpisodeButton.h"
#include "wordpuzzle/EpisodeContent.h"
#include "wordpuzzle/EpisodeScreen.h"
#include "wordpuzzle/GamePlay.h"
#include "wordpuzzle/Help.h"
#include "wordpuzzle/InputChar.h"
#include "wordpuzzle/InputPanel.h"
#include "wordpuzzle/LevelContent.h"
#include "wordpuzzle/LevelReader.h"
#include "wordpuzzle/LevelScreen.h"
#include "wordpuzzle/PictureZoom.h"
#include "wordpuzzle/PuzzleGrid.h"
#include "wordpuzzle/RemoveLetters.h"
#include "wordpuzzle/RevealLetter.h"
#include "wordpuzzle/Word.h"

namespace mg {

namespace {

namespace wp = designer::wordpuzzle;
using build::centre;

// A single alpha step that plays once; the value is written to both axes because a step's ends are
// pairs.
Clip fade(float from, float to, double seconds) {
  return {{{ClipStep::Property::Alpha, {from, from}, {to, to}, 0, seconds}}, false};
}
// The same for size, with equal x and y so the shape is kept; `delay` lets the step start later
// within the clip.
Clip scale(float from, float to, double seconds, double delay = 0) {
  return {{{ClipStep::Property::Scale, {from, from}, {to, to}, delay, seconds}}, false};
}

PictureRef sign(SceneContext& ctx, const char* path) { return ctx.assets.picture(path); }

// Leaves with "Exit", comes back with "Enter" the next time the screen opens.
void addEnterExit(SceneObject& o) {
  // Parts already on the object are reused, so a ClipPlayer it came with keeps its other clips.
  if (!o.get<AlphaGroup>()) o.add<AlphaGroup>();
  auto* clips = o.get<ClipPlayer>();
  if (!clips) clips = &o.add<ClipPlayer>();
  // Exit takes 0.2 s down to alpha 0. Enter has no length and goes from 1 to 1, so it restores
  // full visibility at once.
  clips->addClip("Exit", fade(1, 0, 0.2));
  clips->addClip("Enter", fade(1, 1, 0));
}

// --- play screen -----------------------------------------------------------------------

PuzzleGrid& buildPuzzleGrid(SceneObject& screen) {
  SceneObject& gridObject = build::node(screen, "PuzzleGrid", build::top, {0, -650}, {900, 900});
  auto& grid = gridObject.add<PuzzleGrid>();
  // Half the distance between two frame centres. With frames of 400 and a gap of 20, d is 210: the
  // left frame spans -410 to -10 and the right one 10 to 410, leaving the 20 between them.
  const float d = (wp::frameSize + wp::frameGap) / 2;
  // Top left, top right, bottom left, bottom right; the same index is used for the object's name
  // and for pictureFrames.
  const Vec2 offsets[4] = {{-d, d}, {d, d}, {-d, -d}, {d, -d}};
  for (int i = 0; i < 4; ++i) {
    SceneObject& frame = build::node(gridObject, "picture-" + std::to_string(i), centre, offsets[i],
                                     {wp::frameSize, wp::frameSize});
    auto& picture = frame.add<Picture>(theme::panelLight, 24);
    frame.add<PushButton>();
    auto& clips = frame.add<ClipPlayer>();
    // Enlarged at the grid's centre, so the picture stays on screen.
    clips.addClip("ZoomIn", {{{ClipStep::Property::Scale, {1, 1}, {wp::zoomScale, wp::zoomScale}, 0, wp::zoomSeconds},
                              {ClipStep::Property::Position, offsets[i], {0, 0}, 0, wp::zoomSeconds}},
                             false});
    // The exact reverse of ZoomIn, ending on this frame's own offset, so a change to one clip has
    // to be mirrored in the other or the frame will not return to its place.
    clips.addClip("ZoomOut", {{{ClipStep::Property::Scale, {wp::zoomScale, wp::zoomScale}, {1, 1}, 0, wp::zoomSeconds},
                               {ClipStep::Property::Position, {0, 0}, offsets[i], 0, wp::zoomSeconds}},
                              false});
    frame.add<PictureZoom>().frameParent = &frame;
    grid.pictureFrames[static_cast<size_t>(i)] = &picture;
  }
  return grid;
}

// The slot template: a button with its letter, a highlight, the "ring-reveal" effect and
// the wrong-answer pulse.
SceneObject& buildSlotTemplate(SceneObject& screen) {
  SceneObject& slot = build::node(screen, "AnswerCharTemplate", centre, {0, 0}, {110, 110});
  slot.add<Picture>(theme::panelLight, 18);
  auto& button = slot.add<PushButton>();
  auto& clips = slot.add<ClipPlayer>();
  // Grows to 1.12 during the first 0.12 s and shrinks back during the next 0.12 s. As the clip
  // loops, one beat lasts 0.24 s and the pulse goes on until it is stopped.
  Clip wrong = scale(1, 1.12f, 0.12);
  wrong.steps.push_back({ClipStep::Property::Scale, {1.12f, 1.12f}, {1, 1}, 0.12, 0.12});
  wrong.loop = true;
  clips.addClip("WrongAnswer", wrong);
  // Has no length: it puts the size back to 1 at once, wherever in its beat the pulse was left.
  clips.addClip("Reset", scale(1, 1, 0));
  auto& highlight = build::filler(slot, "letterHighlight");
  auto& ring = highlight.add<Picture>(theme::accent, 18);
  ring.outline = true;
  // The ring covers the whole slot, so it must let taps through to the button; the reveal ring
  // below does the same.
  ring.catchesTaps = false;
  highlight.setActive(false);
  auto& label = build::text(slot, "Text", centre, {0, 0}, {100, 100}, "", 64, theme::textDark);
  label.object().get<Box>()->fill();
  label.bold = true;
  auto& reveal = build::filler(slot, "ring-reveal");
  auto& revealRing = reveal.add<Picture>(theme::positive, 18);
  revealRing.outline = true;
  revealRing.catchesTaps = false;
  reveal.setActive(false);
  auto& answerChar = slot.add<AnswerChar>();
  answerChar.animator = &clips;
  answerChar.letterHighlight = &highlight;
  answerChar.txtChar = &label;
  // Ties the button to the component by method name. A lambda would hold a reference to the
  // template's own AnswerChar, and a copy of it in a cloned slot would still act on the template.
  button.addSceneCall(answerChar, "OnAnswerCharPressed");
  // The template itself is not to be seen; a clone has to be switched on by whoever makes it.
  slot.setActive(false);
  build::widenReach(slot);
  return slot;
}

InputPanel& buildTray(SceneObject& screen) {
  // There is one gap fewer than there are columns: 6 cells of 150 with gaps of 12 give 900 + 60 =
  // 960. The height below follows the same rule.
  const float width = wp::trayColumns * wp::trayCell + (wp::trayColumns - 1) * wp::traySpacing;
  // Division rounded up, so a part-filled last row still counts: in 6 columns, 12 letters take (12
  // + 5) / 6 = 2 rows and 13 take 18 / 6 = 3.
  const int rows = (wp::traySize + wp::trayColumns - 1) / wp::trayColumns;
  const float height = rows * wp::trayCell + (rows - 1) * wp::traySpacing;
  SceneObject& tray = build::node(screen, "InputPanel", build::bottom, {0, 430}, {width, height});
  auto& arranger = tray.add<GridArranger>();
  arranger.cellSize = {wp::trayCell, wp::trayCell};
  arranger.spacing = {wp::traySpacing, wp::traySpacing};
  arranger.columns = wp::trayColumns;
  // InputPanel and Word sit on the same object as the arranger that lays out the letters.
  auto& panel = tray.add<InputPanel>();
  tray.add<Word>();
  panel.textDefaultColor = wp::textDefaultColor;
  panel.textHighlightColor = wp::textHighlightColor;
  // The id is also the letter's index in puzzleCharaterButtons, because both follow this loop;
  // adding buttons in another order would break that match.
  for (int id = 0; id < wp::traySize; ++id) {
    SceneObject& b = build::node(tray, "input-char-" + std::to_string(id), centre, {0, 0}, {wp::trayCell, wp::trayCell});
    b.add<Picture>(theme::panelLight, 22);
    auto& button = b.add<PushButton>();
    // The letter is the first child: the tutorial colours it.
    auto& label = build::text(b, "Text", centre, {0, 0}, {wp::trayCell, wp::trayCell}, "", 68, wp::textDefaultColor);
    label.bold = true;
    build::widenReach(b);
    // Added after the letter, which has to stay the first child. It starts switched off and lets
    // taps through to the button beneath it.
    auto& effect = build::filler(b, "particle");
    auto& ring = effect.add<Picture>(theme::accent, 22);
    ring.outline = true;
    ring.catchesTaps = false;
    effect.add<DespawnParticle>().despawnDelay = wp::removedLetterEffectSeconds;
    effect.setActive(false);
    auto& inputChar = b.add<InputChar>();
    inputChar.characterId = id;
    inputChar.txtChar = &label;
    inputChar.highlightParticle = &effect;
    // The call is made by name, so OnInputCharPressed has to stay known to InputChar under exactly
    // this text.
    button.addSceneCall(inputChar, "OnInputCharPressed");
    panel.puzzleCharaterButtons.push_back(&inputChar);
  }
  return panel;
}

// Builds the three tutorial pages and the pointing hand, all switched off. The tray must already
// be filled, since its first letter is handed to Help here.
Help& buildHelp(SceneContext& ctx, SceneObject& screen, InputPanel& tray) {
  SceneObject& window = build::filler(screen, "HelpPanel");
  auto& help = window.add<Help>();
  const char* tags[3] = {"txtHelpStep1", "txtHelpStep2", "txtHelpStep3"};
  // Over the hint buttons, which wait while the tutorial runs: the pictures, the slots and
  // the tray stay in sight.
  constexpr float textY = 175;
  // Addresses of Help's three page fields, so that the loop can fill each numbered field by index.
  SceneObject** contents[3] = {&help.helpContent_1, &help.helpContent_2, &help.helpContent_3};
  for (int i = 0; i < 3; ++i) {
    SceneObject& c = build::filler(window, "helpContent_" + std::to_string(i + 1));
    // The dim layer fills the window and takes the taps that would otherwise reach the screen
    // below; the catcher passes each point to Help, which decides what to do with it.
    auto& dim = c.add<Picture>(theme::dim);
    dim.catchesTaps = true;
    c.add<TapCatcher>().onTap = [&help](Vec2 point) { help.OnLockedTap(point); };
    build::panel(c, "TextBack", build::bottom, {0, textY}, {1000, 190}, theme::panel).catchesTaps = false;  // opaque: the buttons under it do not show through
    build::localized(c, "BannerText", build::bottom, {0, textY}, {960, 160}, tags[i], 52, theme::text);
    c.setActive(false);
    *contents[i] = &c;
  }
  // Calling front() on an empty list is undefined, so a tray without letters gives null.
  help.firstInputChar = tray.puzzleCharaterButtons.empty() ? nullptr : &tray.puzzleCharaterButtons.front()->object();
  // Made after the pages so that the hand is drawn over their dim layer.
  auto& hand = build::picture(window, "Pointer", build::bottomLeft, {0, 0}, {110, 110}, wp::pointerPicture);
  hand.object().setActive(false);
  help.pointer = &hand.object();
  window.setActive(false);
  return help;
}

// Puts the play screen together from its parts. The grid, answer row and tray come first, then the
// hint buttons that call the tray, then the tutorial over them, and GamePlay last, since it only
// collects pointers to what has been made. The header and the back button each get their own Enter
// and Exit clips because they are separate objects.
SceneObject& buildGameScreen(SceneContext& ctx) {
  SceneObject& screen = build::window(ctx.canvas, "GameScreen");
  auto& background = screen.add<Picture>(theme::background);
  background.catchesTaps = true;

  SceneObject& header = build::node(screen, "Header", build::top, {0, -80}, {1080, 160});
  addEnterExit(header);
  auto& txtLevel = build::text(header, "txtLevel", centre, {60, 0}, {300, 130}, "", 44, theme::text);
  txtLevel.bold = true;
  build::coinCounter(header, "CoinCounter", build::right, {-180, 0}, {320, 110});
  auto& episodes = build::button(header, "btnEpisode", build::left, {330, 0}, {200, 132}, theme::secondary, "txtEpisodes", 40);
  auto& episodeButton = episodes.object().add<EpisodeButton>();
  episodes.addSceneListener([&episodeButton] { episodeButton.OnEpisodeButtonPressed(); });

  auto& back = build::button(screen, "btnBack", build::topLeft, {100, -80}, {132, 132}, theme::secondary, "<", 64);
  addEnterExit(back.object());

  PuzzleGrid& grid = buildPuzzleGrid(screen);

  // The outer area fixes the place and width on the screen; the inner row, centred in it, carries
  // the arranger and the AnswerPanel.
  SceneObject& answerArea = build::node(screen, "AnswerArea", build::bottom, {0, 720}, {wp::slotRowWidth, 130});
  SceneObject& answerRow = build::node(answerArea, "AnswerPanel", centre, {0, 0}, {wp::slotRowWidth, 130});
  auto& row = answerRow.add<RowArranger>();
  row.spacing = wp::slotSpacing;
  row.controlChildHeight = false;
  auto& answers = answerRow.add<AnswerPanel>();

  InputPanel& tray = buildTray(screen);

  auto& reveal = build::button(screen, "btnRevealLetter", build::bottom, {-240, 170}, {440, 132}, theme::primary,
                               "txtRevealLetter", 44);
  // Both hint buttons report to the tray, not to GamePlay. The tray also gets a pointer to the
  // second button, set below, but not to this one.
  reveal.addSceneListener([&tray] { tray.OnRevealLetterButtonPressed(); });
  auto& remove = build::button(screen, "btnRemoveExtraLetter", build::bottom, {240, 170}, {440, 132}, theme::primary,
                               "txtRemoveLetters", 44);
  remove.object().add<AlphaGroup>();
  remove.addSceneListener([&tray] { tray.OnRemoveExtraLetterButtonPressed(); });
  tray.btnRemoveLetters = &remove;

  answers.answerButtonTemplate = &buildSlotTemplate(screen);
  // Has to follow buildTray, whose letters it reads, and the hint buttons, which its text panel
  // must cover.
  Help& help = buildHelp(ctx, screen, tray);

  auto& play = screen.add<GamePlay>();
  play.btnBack = &back.object();
  play.header = &header;
  // The reader is looked up on the managers, so addWordPuzzleManagers has to run before this
  // builder. Without a reader this field stays null and the grid is not linked to it.
  play.levelReader = ctx.managers.get<LevelReader>();
  if (play.levelReader) play.levelReader->puzzleGrid = &grid;
  play.answerPanel = &answers;
  play.inputPanel = &tray;
  play.helpPanel = &help.object();
  play.txtLevel = &txtLevel;
  back.addSceneListener([&play] { play.OnBackButtonPressed(); });
  return screen;
}

// --- the two offers ----------------------------------------------------------------------

template <class Offer>
SceneObject& buildOffer(SceneContext& ctx, const char* name, const char* titleTag) {
  // Offer can be a type that has a txtMessage field, OnYesButtonPressed and OnCloseButtonPressed;
  // RevealLetter and RemoveLetters are the two used here. Only the title differs between their
  // windows, and the message is left empty for the component to fill.
  SceneObject& window = build::window(ctx.canvas, name, true);
  auto& box = build::panel(window, "Panel", centre, {0, 0}, {920, 640}, theme::panel, theme::radius);
  box.catchesTaps = true;
  build::localized(box.object(), "Title", build::top, {0, -80}, {560, 100}, titleTag, theme::titleSize, theme::text);
  auto& message = build::text(box.object(), "txtMessage", centre, {0, 20}, {820, 220}, "", theme::bodySize, theme::text);
  message.richText = true;
  auto& offer = window.add<Offer>();
  offer.txtMessage = &message;
  auto& yes = build::button(box.object(), "btnYes", build::bottom, {0, 110}, {420, 132}, theme::primary, "txtYes");
  yes.addSceneListener([&offer] { offer.OnYesButtonPressed(); });
  auto& close = build::button(box.object(), "btnClose", build::topRight, {-80, -80}, {132, 132}, theme::negative, "X", 56);
  close.addSceneListener([&offer] { offer.OnCloseButtonPressed(); });
  return window;
}

// --- the lists --------------------------------------------------------------------------

// A 2 x 2 block of small pictures.
template <class Content>
void addMiniPictures(SceneObject& parent, Content& content, Vec2 at, float cell) {
  // Half a cell plus 4 leaves 8 units between pictures. For a cell of 80, d is 44 and the block is
  // 2 * 44 + 80 = 168 wide; centred at x = 110 it runs from 26 to 194.
  const float d = cell / 2 + 4;
  const Vec2 offsets[4] = {{-d, d}, {d, d}, {-d, -d}, {d, -d}};
  for (int i = 0; i < 4; ++i) {
    auto& p = build::panel(parent, "picture-" + std::to_string(i), build::left, {at.x + offsets[i].x, at.y + offsets[i].y},
                           {cell, cell}, theme::panelLight, 10);
    // The pictures lie over the entry's own button, so a tap on them has to pass through to it.
    p.catchesTaps = false;
    // The order is the play screen's: top left, top right, bottom left, bottom right.
    content.pictureFrames[static_cast<size_t>(i)] = &p;
  }
}

// A list's view from under the title to near the bottom, however tall the screen: 200
// canvas units above it and 120 below, the whole width the lists were made for.
void stretchListView(SceneObject& view) {
  // Replaces the position and size the view was created with, and needs an object that has a Box.
  // The anchors span the parent's full height, so sizeDelta.y is a difference from that height:
  // with a parent of 1920 the view is 1920 - 320 = 1600 high, and its centre is 40 below the
  // parent's, which leaves 200 above and 120 below.
  Box& box = *view.get<Box>();
  box.anchorMin = {0.5f, 0};
  box.anchorMax = {0.5f, 1};
  box.anchoredPosition = {0, (120 - 200) / 2.0f};
  box.sizeDelta = {1000, -(200 + 120)};
}

// Builds the episode window with an empty list and one entry template. EpisodeScreen receives
// both, along with the row height and the two sign pictures.
SceneObject& buildEpisodeScreen(SceneContext& ctx) {
  SceneObject& window = build::window(ctx.canvas, "EpisodeScreen");
  auto& background = window.add<Picture>(theme::background);
  background.catchesTaps = true;
  build::localized(window, "Title", build::top, {0, -90}, {700, 110}, "txtEpisodes", theme::titleSize, theme::text);
  auto& screen = window.add<EpisodeScreen>();
  auto& close = build::button(window, "btnClose", build::topRight, {-90, -90}, {132, 132}, theme::negative, "X", 56);
  close.addSceneListener([&screen] { screen.OnCloseButtonPressed(); });

  SceneObject& area = build::node(window, "EpisodeArea", build::top, {0, -1000}, {1000, 1600});
  stretchListView(area);
  auto& scroll = area.add<ScrollArea>();
  const int total = designer::shell::totalEpisodes;
  // The height is reckoned for every episode before an entry exists, with 40 units to spare, so
  // the scroll area knows its full range from the start.
  SceneObject& list = build::node(area, "EpisodeScroll", build::top, {0, 0},
                                  {1000, static_cast<float>(total * wp::episodeRowHeight + 40)});
  // With the pivot on the top edge, the list hangs from the top of the view and its extra height
  // goes downwards.
  list.get<Box>()->pivot = {0.5f, 1};
  auto& rows = list.add<GridArranger>();
  // A cell is 20 shorter than a row and the spacing gives the 20 back, so entries repeat every
  // episodeRowHeight, the same value handed to screen.rowHeight below. Change them together.
  rows.cellSize = {1000, wp::episodeRowHeight - 20.0f};
  rows.spacing = {0, 20};
  rows.columns = 1;
  rows.paddingTop = 20;
  scroll.content = list.get<Box>();
  // The list starts hidden while the loading text shows; EpisodeScreen gets pointers to both.
  list.setActive(false);
  auto& loading = build::localized(window, "txtLoading", centre, {0, 0}, {600, 100}, "txtLoading", theme::bodySize);

  // The entry template, cloned once per episode.
  SceneObject& entry = build::node(window, "EpisodeContentTemplate", centre, {0, 0}, {1000, wp::episodeRowHeight - 20.0f});
  entry.add<Picture>(theme::panel, theme::radius);
  entry.add<AlphaGroup>();
  auto& button = entry.add<PushButton>();
  auto& content = entry.add<EpisodeContent>();
  addMiniPictures(entry, content, {110, 0}, 80);
  content.txtEpisodeName = &build::text(entry, "txtEpisodeName", centre, {40, 0}, {460, 100}, "", 56, theme::text);
  // The lock and the sign share one spot at the right edge, so showing both would put one over the
  // other.
  content.imgLock = &build::picture(entry, "imgLock", build::right, {-100, 0}, {110, 110}, wp::lockPicture).object();
  content.imgSign = &build::picture(entry, "imgSign", build::right, {-100, 0}, {110, 110}, wp::currentEpisodePicture).object();
  // A named call here too, because this button is cloned along with its entry.
  button.addSceneCall(content, "OnOpenEpisodeButtoPressed");
  entry.setActive(false);

  screen.episodeContentTemplate = &entry;
  screen.episodeScroll = &list;
  screen.txtLoading = &loading.object();
  screen.imgCheckMark = sign(ctx, wp::checkMarkPicture);
  screen.imgRightArrow = sign(ctx, wp::rightArrowPicture);
  screen.rowHeight = wp::episodeRowHeight;
  return window;
}

// Builds the level window with one ready slot per level of an episode. Unlike the episode list it
// uses no template: the same slots serve whichever episode is opened, and their texts start empty.
SceneObject& buildLevelScreen(SceneContext& ctx) {
  SceneObject& window = build::window(ctx.canvas, "LevelScreen");
  auto& background = window.add<Picture>(theme::background);
  background.catchesTaps = true;
  // The title names the episode shown; the list fills it in.
  auto& title = build::text(window, "Title", build::top, {0, -90}, {700, 110}, "", theme::titleSize, theme::text);
  auto& screen = window.add<LevelScreen>();
  screen.txtTitle = &title;
  auto& close = build::button(window, "btnClose", build::topRight, {-90, -90}, {132, 132}, theme::negative, "X", 56);
  close.addSceneListener([&screen] { screen.OnCloseButtonPressed(); });

  const int levels = designer::shell::levelsPerEpisode;
  // Rounded up, so a last row that is not full is still given its height: in 4 columns, 20 levels
  // take (20 + 3) / 4 = 5 rows and 21 take 24 / 4 = 6.
  const int rowsCount = (levels + wp::levelColumns - 1) / wp::levelColumns;
  SceneObject& root = build::node(window, "LevelContentRoot", build::top, {0, -1000}, {1000, 1600});
  stretchListView(root);
  auto& scroll = root.add<ScrollArea>();
  SceneObject& list = build::node(root, "LevelContentScroll", build::top, {0, 0},
                                  {1000, static_cast<float>(rowsCount * wp::levelRowHeight + 40)});
  list.get<Box>()->pivot = {0.5f, 1};
  auto& grid = list.add<GridArranger>();
  // Cells of 235 with gaps of 20 fill the list's width exactly at four columns: 4 * 235 + 3 * 20 =
  // 1000. Another column count needs another cell width. The 15 taken off the height returns as
  // spacing, so rows repeat every levelRowHeight.
  grid.cellSize = {235, wp::levelRowHeight - 15.0f};
  grid.spacing = {20, 15};
  grid.columns = wp::levelColumns;
  grid.paddingTop = 20;
  scroll.content = list.get<Box>();
  // Here the whole view starts hidden, not just the list inside it.
  root.setActive(false);

  // Looked up once, before the loop, and shared by all the slots; this is why the pictures below
  // are created with an empty path.
  const PictureRef lockSprite = ctx.assets.picture(wp::lockPicture);
  const PictureRef tickSprite = ctx.assets.picture(wp::checkMarkPicture);
  // Level numbers start at 1, so level n is at index n - 1 in allLevels.
  for (int n = 1; n <= levels; ++n) {
    SceneObject& slot = build::node(list, "Level-" + std::to_string(n), centre, {0, 0}, {235, wp::levelRowHeight - 15.0f});
    slot.add<Picture>(theme::panel, 20);
    slot.add<AlphaGroup>();
    auto& button = slot.add<PushButton>();
    auto& content = slot.add<LevelContent>();
    // The pictures sit high in the slot, so the caption below has a line of its own.
    addMiniPictures(slot, content, {70, 22}, 48);
    content.levelNumber = n;
    content.txtLevel = &build::text(slot, "txtLevel", build::bottom, {0, 14}, {220, 44}, "", 36, theme::text);
    auto& lock = build::picture(slot, "imgLock", build::right, {-50, 22}, {70, 70}, "");
    lock.sprite = lockSprite;
    auto& sign = build::picture(slot, "imgSign", build::right, {-50, 22}, {70, 70}, "");
    sign.sprite = tickSprite;
    content.imgLock = &lock.object();
    content.imgSign = &sign.object();
    // `slot` is itself a reference, so the capture means the scene object and stays valid after
    // this pass of the loop ends.
    button.addSceneListener([&screen, &slot] { screen.OnLevelSelected(&slot); });
    screen.allLevels.push_back(&content);
  }
  screen.levelContentRoot = &root;
  screen.levelContentScroll = &list;
  screen.rowHeight = wp::levelRowHeight;
  return window;
}

}  // namespace

// Builds the windows in drawing order: the two offers come last and so appear over the play
// screen. Each result is recorded in ctx.windows, from which wireShell later copies them to the
// screen controller, so this has to run before it.
void buildWordPuzzleWindows(SceneContext& ctx) {
  ctx.windows.episodeScreen = &buildEpisodeScreen(ctx);
  ctx.windows.levelScreen = &buildLevelScreen(ctx);
  ctx.windows.gameScreen = &buildGameScreen(ctx);
  ctx.windows.revealLetterPopup = &buildOffer<RevealLetter>(ctx, "RevealCharacterPopup", "txtRevealLetter");
  ctx.windows.removeLettersPopup = &buildOffer<RemoveLetters>(ctx, "RemoveLettersPopup", "txtRemoveLetters");
}

}  // namespace mg
