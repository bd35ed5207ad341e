#include <algorithm>
#include <set>

#include "audio/AudioController.h"
#include "economy/CurrencyManager.h"
#include "economy/GetMoreCoins.h"
#include "engine/ui/Box.h"
#include "engine/ui/Layer.h"
#include "grid/LevelComplete.h"
#include "scene/designer/ShellValues.h"
#include "localization/TextCase.h"
#include "localization/LocalizationManager.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PushButton.h"
#include "tests/game/wordpuzzle/WordFixture.h"
#include "wordpuzzle/Help.h"
#include "wordpuzzle/PictureZoom.h"
#include "wordpuzzle/PuzzleGrid.h"

namespace mg {

using WordPlay = WordFixture;

TEST_F(WordPlay, LoadsTheCurrentLevelATenthOfASecondAfterTheScreenOpens) {
  startPlayer(true);
  UIExtentions::Activate(windows.gameScreen);
  frames(5);  // 0.083 s
  EXPECT_EQ(GamePlay::thisLevel, nullptr);
  EXPECT_TRUE(slots().answerChars.empty());
  frames(1);  // 0.1 s
  ASSERT_NE(GamePlay::thisLevel, nullptr);
  EXPECT_EQ(GamePlay::thisLevel->answer, firstAnswer());
  EXPECT_EQ(slotLetters(), std::vector<std::string>(firstAnswer().size(), ""));
  EXPECT_EQ(play().txtLevel->text, "EPISODE 1\nLEVEL 1");
  EXPECT_EQ(windows.gameScreen->find("btn-char-2")->get<AnswerChar>(), slots().answerChars[2]);
  // The tray holds the answer's letters among the fillers.
  auto shown = trayShown();
  for (const std::string& c : firstLetters()) EXPECT_NE(std::find(shown.begin(), shown.end(), c), shown.end()) << c;
}

TEST_F(WordPlay, WrongAnswerShakesTheSlotsUntilOneIsTapped) {
  startPlayer(true);
  openPlay();
  const std::vector<std::string> answer = firstLetters();
  std::string wrong;
  for (const auto& s : trayShown())
    if (std::find(answer.begin(), answer.end(), s) == answer.end() && wrong.size() < answer.size()) wrong += s;
  ASSERT_EQ(wrong.size(), answer.size());
  tapLetters(wrong);
  EXPECT_EQ(slots().GetAnswerString(), wrong);
  for (AnswerChar* s : slots().answerChars) EXPECT_EQ(s->animator->lastPlayed(), "WrongAnswer");
  EXPECT_EQ(ui().currentLevel, 1);

  // A full tray tap moves nothing.
  const auto before = trayShown();
  ASSERT_TRUE(tap(*windows.gameScreen->find("input-char-0")));
  step(0.3);
  EXPECT_EQ(trayShown(), before);

  // Any slot tap ends the animation on all slots and sends that letter back.
  tapSlot(1);
  for (AnswerChar* s : slots().answerChars) EXPECT_EQ(s->animator->lastPlayed(), "Reset");
  std::vector<std::string> left;
  for (size_t i = 0; i < wrong.size(); ++i) left.push_back(i == 1 ? "" : wrong.substr(i, 1));
  EXPECT_EQ(slotLetters(), left);
  EXPECT_NE(trayButtonShowing(wrong.substr(1, 1)), nullptr);
}

TEST_F(WordPlay, RightAnswerAdvancesTheProgressAndOpensLevelComplete) {
  startPlayer(true);
  openPlay();
  tapLetters(firstAnswer());
  EXPECT_EQ(ui().currentLevel, 2);
  EXPECT_EQ(store.getInt("currentLevel_EN", 0), 2);
  EXPECT_TRUE(windows.levelCompleteScreen->activeSelf());
  // Solved is solved: taking a letter out and back in cannot complete it a second time.
  tapSlot(2);
  EXPECT_EQ(slotLetters(), firstLetters());
  EXPECT_EQ(ui().currentLevel, 2);
}

TEST_F(WordPlay, ContinueAfterASolvedLevelLoadsTheNextOne) {
  startPlayer(true);
  openPlay();
  tapLetters(firstAnswer());
  step(2);  // the level-complete screen's entry
  ASSERT_TRUE(tapObject("btnContinue", windows.levelCompleteScreen));
  step(0.5);
  EXPECT_FALSE(windows.levelCompleteScreen->activeSelf());
  ASSERT_NE(GamePlay::thisLevel, nullptr);
  EXPECT_EQ(GamePlay::thisLevel->levelNumber, "2");
  EXPECT_EQ(play().txtLevel->text, "EPISODE 1\nLEVEL 2");
  EXPECT_TRUE(slots().GetAnswerString().empty());
  EXPECT_FALSE(play().isLevelSolved());
}

TEST_F(WordPlay, AnswersAreComparedInUpperCase) {
  startPlayer(true);
  openPlay();
  std::string mixed = firstAnswer();  // SUN becomes Sun
  for (size_t i = 1; i < mixed.size(); ++i) mixed[i] = char(std::tolower(static_cast<unsigned char>(mixed[i])));
  GamePlay::thisLevel->answer = mixed;
  tapLetters(firstAnswer());
  EXPECT_EQ(ui().currentLevel, 2);
}

TEST_F(WordPlay, BackButtonLeavesOnceForTwoQuickPresses) {
  startPlayer(true);
  openPlay();
  SceneObject* back = windows.gameScreen->find("btnBack");
  ASSERT_TRUE(tap(*back));  // t0
  // tap() returns true for a refused press as well, so the refusal shows only in the closing
  // below, which keeps the timing of the first press.
  ASSERT_TRUE(tap(*back));  // refused by the gate
  EXPECT_EQ(back->get<ClipPlayer>()->lastPlayed(), "Exit");
  // 0.05 s unload, then 0.2 s later the play screen closes for the home screen.
  auto* clips = windows.gameScreen->get<ClipPlayer>();
  frames(13);  // t0 + 0.233 s
  EXPECT_NE(clips->lastPlayed(), "Close");
  frames(1);  // t0 + 0.25 s
  EXPECT_EQ(clips->lastPlayed(), "Close");
  // The Close clip has only begun here; the screen goes inactive and the home screen takes over
  // some time later, within this wait.
  step(0.35);
  EXPECT_FALSE(windows.gameScreen->activeSelf());
  EXPECT_TRUE(windows.homeScreen->activeSelf());
  EXPECT_EQ(ui().Peek(), "HomeScreen");
}

TEST_F(WordPlay, PictureFramesZoomInAndOutBehindTheTouchGate) {
  startPlayer(true);
  openPlay();
  SceneObject* frame = windows.gameScreen->find("picture-0");
  auto* zoom = frame->get<PictureZoom>();
  ASSERT_TRUE(tap(*frame));
  EXPECT_TRUE(zoom->isZoomed);
  // Index 3 is the last place among the four picture frames, which puts the enlarged one in front
  // of its neighbours.
  EXPECT_EQ(frame->siblingIndex(), 3);
  EXPECT_EQ(frame->get<ClipPlayer>()->lastPlayed(), "ZoomIn");
  ASSERT_TRUE(tap(*frame));  // within 0.25 s: ignored
  EXPECT_TRUE(zoom->isZoomed);
  // Longer than the 0.25 s gate, so the next tap counts and zooms out.
  step(0.3);
  ASSERT_TRUE(tap(*frame));
  EXPECT_FALSE(zoom->isZoomed);
  EXPECT_EQ(frame->get<ClipPlayer>()->lastPlayed(), "ZoomOut");
  // The frames show the level's pictures.
  auto* grid = windows.gameScreen->find("PuzzleGrid")->get<PuzzleGrid>();
  EXPECT_EQ(grid->pictureFrames[0]->sprite.path, GamePlay::thisLevel->allPictures[0]);
}

// --- the tutorial ------------------------------------------------------------------------

class WordTutorial : public WordFixture {
 protected:
  Help& help() { return *play().helpPanel->get<Help>(); }
  // Steps count from 1; a number other than 1 or 2 gives the third content.
  SceneObject& content(int i) {
    return *(i == 1 ? help().helpContent_1 : i == 2 ? help().helpContent_2 : help().helpContent_3);
  }
  std::vector<bool> contentsOn() { return {content(1).activeSelf(), content(2).activeSelf(), content(3).activeSelf()}; }
};

TEST_F(WordTutorial, RunsItsThreeStepsOnTheFirstLevel) {
  startPlayer(false);
  openPlay();
  // Unshuffled tray: the answer first, in reading order.
  auto shown = trayShown();
  EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + long(firstAnswer().size())), firstLetters());
  EXPECT_TRUE(play().helpPanel->activeSelf());
  EXPECT_EQ(contentsOn(), (std::vector<bool>{true, false, false}));
  SceneObject& first = *windows.gameScreen->find("input-char-0");
  EXPECT_TRUE(Help::isLifted(first));

  // Step 1 -> 2: the lifted tray letter is tappable through the overlay.
  ASSERT_TRUE(tap(first));
  step(0.3);
  EXPECT_EQ(play().currentHelpStep, 2);
  EXPECT_EQ(contentsOn(), (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(Help::isLifted(first));
  EXPECT_TRUE(Help::isLifted(slots().answerChars[0]->object()));
  EXPECT_FALSE(store.hasKey("HelpShown"));

  // Step 2 -> 3: the letter goes back, the answer's letters are marked.
  tapSlot(0);
  EXPECT_EQ(play().currentHelpStep, 3);
  EXPECT_EQ(contentsOn(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(store.getInt("HelpShown", 0), 1);
  for (int i = 0; i < 14; ++i)
    EXPECT_EQ(tray().puzzleCharaterButtons[static_cast<size_t>(i)]->txtChar->color,
              i < int(firstAnswer().size()) ? tray().textHighlightColor : tray().textDefaultColor)
        << i;
  SceneObject* area = slots().object().parent();
  EXPECT_EQ(play().helpPanel->siblingIndex() + 1, area->siblingIndex());
  step(2.6);  // 2.9 s after step 3 began
  EXPECT_TRUE(play().helpPanel->activeSelf());
  step(0.1);
  EXPECT_FALSE(play().helpPanel->activeSelf());

  // Solving the level puts the colours back.
  tapLetters(firstAnswer());
  EXPECT_EQ(tray().puzzleCharaterButtons[0]->txtChar->color, tray().textDefaultColor);
}

TEST_F(WordTutorial, LeftAtStepTwoItStartsAgainFromStepOne) {
  startPlayer(false);
  openPlay();
  ASSERT_TRUE(tap(*windows.gameScreen->find("input-char-0")));
  step(0.3);
  ASSERT_EQ(play().currentHelpStep, 2);
  play().startSequence("DisableGamePlayScreen");
  step(1);
  ASSERT_FALSE(windows.gameScreen->activeSelf());
  openPlay();
  EXPECT_EQ(play().currentHelpStep, 1);
  EXPECT_EQ(contentsOn(), (std::vector<bool>{true, false, false}));
  auto shown = trayShown();
  EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + long(firstAnswer().size())), firstLetters());
  EXPECT_TRUE(Help::isLifted(*windows.gameScreen->find("input-char-0")));
}

// A tap on what the tutorial keeps locked says why: the button shakes and comes back to
// its place exactly, the hand over the letter to tap bounces, a soft sound plays, and
// nothing is bought or left. The banner covers none of the pictures.
TEST_F(WordTutorial, ALockedTapShakesTheButtonAndPointsAtWhatToTap) {
  startPlayer(false);
  openPlay();
  step(0.3);
  SceneObject& hand = *help().pointer;
  ASSERT_TRUE(hand.activeInHierarchy());
  const Rect letter = windows.gameScreen->find("input-char-0")->get<Box>()->worldRect();
  const Rect handAt = hand.get<Box>()->worldRect();
  EXPECT_NEAR(handAt.x + handAt.w / 2, letter.x + letter.w / 2, 0.5f);  // over the letter to tap
  EXPECT_GE(handAt.y, letter.y + letter.h / 2);

  for (const char* locked : {"btnRevealLetter", "btnBack", "btnEpisode"}) {
    SCOPED_TRACE(locked);
    SceneObject& button = *windows.gameScreen->find(locked);
    Box& box = *button.get<Box>();
    const Vec2 home = box.anchoredPosition;
    const int coins = CurrencyManager::Instance().GetCoinBalance();
    const size_t sounds = audio.oneShots.size();
    ASSERT_TRUE(tap(button));
    step(0.05);
    EXPECT_NE(box.anchoredPosition.x, home.x);  // moving
    EXPECT_GT(hand.get<Box>()->scale.x, 1.f);
    step(0.35);
    EXPECT_EQ(box.anchoredPosition.x, home.x);
    EXPECT_EQ(box.anchoredPosition.y, home.y);
    EXPECT_EQ(hand.get<Box>()->scale.x, 1.f);
    ASSERT_EQ(audio.oneShots.size(), sounds + 1);
    EXPECT_EQ(audio.oneShots.back().clip, AudioController::Instance().inputRevertSound.path);
    EXPECT_EQ(CurrencyManager::Instance().GetCoinBalance(), coins);
    EXPECT_TRUE(windows.gameScreen->activeSelf());
    EXPECT_EQ(play().currentHelpStep, 1);
  }

  // Step 2 points at the slot; the banners of every step keep off the four pictures.
  ASSERT_TRUE(tap(*windows.gameScreen->find("input-char-0")));
  step(0.3);
  const Rect slot = slots().answerChars[0]->object().get<Box>()->worldRect();
  EXPECT_NEAR(hand.get<Box>()->worldRect().x + hand.get<Box>()->worldRect().w / 2, slot.x + slot.w / 2, 0.5f);
  auto* grid = windows.gameScreen->find("PuzzleGrid")->get<PuzzleGrid>();
  for (int i = 1; i <= 3; ++i) {
    const Rect banner = content(i).find("TextBack")->get<Box>()->worldRect();
    for (Picture* frame : grid->pictureFrames) {
      const Rect p = frame->object().get<Box>()->worldRect();
      const bool apart = banner.x + banner.w <= p.x || p.x + p.w <= banner.x || banner.y + banner.h <= p.y || p.y + p.h <= banner.y;
      EXPECT_TRUE(apart) << "step " << i;
    }
  }
}

// --- the offers --------------------------------------------------------------------------

struct OfferCase {
  // "RevealCharacterPopup" selects the reveal offer; another name selects the one that removes
  // letters.
  const char* window;
  int balance;
  int wantBalance;
  bool wantMoreCoins;
};

class WordOffers : public WordFixture, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(WordOffers, PayOrSendToGetMoreCoins) {
  const OfferCase c = GetParam();
  store.setInt("coinBalance", c.balance);
  startPlayer(true);
  openPlay();
  const bool reveal = std::string(c.window) == "RevealCharacterPopup";
  ASSERT_TRUE(tap(*windows.gameScreen->find(reveal ? "btnRevealLetter" : "btnRemoveExtraLetter")));
  step(0.3);
  SceneObject* offer = reveal ? windows.revealLetterPopup : windows.removeLettersPopup;
  ASSERT_TRUE(offer->activeSelf());
  const int price = reveal ? 50 : 100;
  EXPECT_EQ(offer->find("txtMessage")->get<Label>()->text,
            std::string(reveal ? "YOU WANT TO REVEAL A CORRECT LETTER FOR <color=#EEDC33>"
                               : "YOU WANT TO REMOVE EXTRA LETTERS FOR <color=#EEDC33>") +
                std::to_string(price) + " COINS</color>?");
  ASSERT_TRUE(tap(*offer->find("btnYes")));
  EXPECT_EQ(CurrencyManager::Instance().GetCoinBalance(), c.wantBalance);
  EXPECT_EQ(windows.getMoreCoinsPopup->activeSelf(), c.wantMoreCoins);
  if (c.wantMoreCoins) {
    EXPECT_EQ(windows.getMoreCoinsPopup->get<GetMoreCoins>()->purpose,
              reveal ? CoinUsePurpose::REVEAL_LETTER : CoinUsePurpose::REMOVE_LETTERS);
  }
  step(0.45);
  const auto emptyBefore = slots().GetAllEmptyChar().size();
  const bool removedBefore = tray().btnRemoveLetters->interactable;
  step(0.1);  // the hint runs 0.5 s after the payment
  if (reveal) {
    EXPECT_EQ(slots().GetAllEmptyChar().size(), emptyBefore - (c.wantMoreCoins ? 0 : 1));
  } else {
    EXPECT_EQ(!tray().btnRemoveLetters->interactable && removedBefore, !c.wantMoreCoins);
  }
  step(0.5);
  EXPECT_FALSE(offer->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Balances, WordOffers,
                         ::testing::Values(OfferCase{"RevealCharacterPopup", 40, 40, true},
                                           OfferCase{"RevealCharacterPopup", 120, 70, false},
                                           OfferCase{"RemoveLettersPopup", 40, 40, true},
                                           OfferCase{"RemoveLettersPopup", 120, 20, false}));

}  // namespace mg

namespace mg {

// The offers speak the player's language, in capitals as every popup; English keeps its
// wording, and the price stays in the highlighted part in every language.
TEST_F(WordFixture, OffersAreInThePlayersLanguage) {
  startPlayer(true);
  openPlay();
  struct Case {
    SceneObject* window;
    int price;
    const char* english;
  } cases[] = {
      {windows.revealLetterPopup, 50, "YOU WANT TO REVEAL A CORRECT LETTER FOR <color=#EEDC33>50 COINS</color>?"},
      {windows.removeLettersPopup, 100, "YOU WANT TO REMOVE EXTRA LETTERS FOR <color=#EEDC33>100 COINS</color>?"},
  };
  auto& strings = LocalizationManager::Instance();
  for (const auto& c : cases) {
    std::set<std::string> seen;
    for (const char* lang : {"EN", "FR", "DE", "IT", "ES", "SV"}) {
      SCOPED_TRACE(std::string(c.window->name()) + " " + lang);
      strings.SetLanguage(lang);
      UIExtentions::Activate(c.window);
      frames(1);
      const std::string text = c.window->find("txtMessage")->get<Label>()->text;
      if (std::string(lang) == "EN") {
        EXPECT_EQ(text, c.english);
      }
      EXPECT_NE(text.find("<color=#EEDC33>" + std::to_string(c.price) + " "), std::string::npos) << text;
      EXPECT_EQ(text.find("{0}"), std::string::npos) << text;
      EXPECT_TRUE(seen.insert(text).second) << "the same text as another language: " << text;
      c.window->setActive(false);
    }
  }
}

}  // namespace mg

namespace mg {

// After the last level of the last episode: the reward once, then a message that every
// episode is finished and the episode list; solving it again pays nothing.
TEST_F(WordFixture, LastLevelSaysEverythingIsFinishedAndPaysOnce) {
  store.setInt("currentEpisode_EN", designer::shell::totalEpisodes);
  store.setInt("currentLevel_EN", designer::shell::levelsPerEpisode);
  startPlayer(true);
  openPlay();
  const int coins = CurrencyManager::Instance().GetCoinBalance();
  auto solve = [&] {
    ASSERT_NE(GamePlay::thisLevel, nullptr);
    tapLetters(toUpperText(GamePlay::thisLevel->answer));
    step(2);
    ASSERT_TRUE(windows.levelCompleteScreen->activeSelf());
  };
  solve();
  EXPECT_EQ(CurrencyManager::Instance().GetCoinBalance(), coins + LevelComplete::kCoinReward);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(tapObject("btnContinue", windows.levelCompleteScreen));
    step(1);
    EXPECT_FALSE(windows.levelCompleteScreen->activeSelf());
    EXPECT_TRUE(windows.episodeScreen->activeSelf());
    ASSERT_TRUE(windows.commonPopup->activeSelf());
    EXPECT_EQ(ui().Peek(), "CommonPopup");
    EXPECT_EQ(windows.commonPopup->find("txtMessage")->get<Label>()->text,
              LocalizationManager::Instance().GetLocalizedTextForTag("txtAllEpisodesDone").value_or("?"));
    // Closing both leaves the last level dealt again on the play screen.
    back();
    step(0.5);
    back();
    step(0.5);
    EXPECT_EQ(ui().Peek(), "GameScreen");
    if (round == 0) {
      solve();
      EXPECT_EQ(CurrencyManager::Instance().GetCoinBalance(), coins + LevelComplete::kCoinReward) << "a replay pays nothing";
    }
  }
}

}  // namespace mg

namespace mg {

// The play screen's header names the episode and the level within it, not an overall
// number that reads as an episode; the level list's title names its episode.
TEST_F(WordFixture, HeaderAndLevelListNameTheEpisode) {
  store.setInt("currentEpisode_EN", 2);
  store.setInt("currentLevel_EN", 3);
  startPlayer(true);
  openPlay();
  EXPECT_EQ(play().txtLevel->text, "EPISODE 2\nLEVEL 3");
  LocalizationManager::Instance().SetLanguage("DE");  // German progress starts at 1 / 1
  play().LoadLevel();
  EXPECT_EQ(play().txtLevel->text, "EPISODE 1\nLEVEL 1");
  UIExtentions::Activate(windows.episodeScreen);
  step(2);
  ASSERT_TRUE(tap(*windows.episodeScreen->find("episode-1")));
  step(0.5);
  EXPECT_EQ(windows.levelScreen->find("Title")->get<Label>()->text, "EPISODE 1");
}

// A wrong answer turns the slots' letters red as well as shaking them; taking a letter
// out brings the colour back.
TEST_F(WordFixture, WrongAnswerTurnsTheLettersRed) {
  startPlayer(true);
  openPlay();
  const Color normal = slots().answerChars[0]->txtChar->color;
  std::string wrong;
  for (const auto& s : trayShown())
    if (s != "S" && s != "U" && s != "N" && wrong.size() < 3) wrong += s;
  tapLetters(wrong);
  for (AnswerChar* s : slots().answerChars) EXPECT_NE(s->txtChar->color, normal);
  tapSlot(1);
  for (AnswerChar* s : slots().answerChars) EXPECT_EQ(s->txtChar->color, normal);
}

// A button the remove-letters hint took away looks taken away (its face fades), unlike a
// button whose letter sits in a slot.
TEST_F(WordFixture, RemovedTrayButtonsFade) {
  startPlayer(true);
  openPlay();
  tapLetters(firstAnswer().substr(0, 1));  // one letter of the first level in a slot
  tray().RemoveExtraLetters();
  step(0.1);
  int removed = 0;
  for (InputChar* b : tray().puzzleCharaterButtons) {
    const float face = b->object().get<Picture>()->color.a;
    if (b->isDeactivated()) {
      ++removed;
      EXPECT_LT(face, 0.5f) << b->object().name();
    } else {
      EXPECT_FLOAT_EQ(face, 1) << b->object().name();
    }
  }
  EXPECT_GT(removed, 0);
  // The next deal brings every face back.
  tray().PrepareInputPanel(firstAnswer());
  for (InputChar* b : tray().puzzleCharaterButtons) EXPECT_FLOAT_EQ(b->object().get<Picture>()->color.a, 1);
}

}  // namespace mg
