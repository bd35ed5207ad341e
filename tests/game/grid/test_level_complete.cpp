// Continue on the level-complete screen: the review prompt once, then an interstitial
// before each later next level; and the same screen after a solved word level.
#include <memory>

#include "economy/CurrencyManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "grid/LevelComplete.h"
#include "services/AdManager.h"
#include "services/AdNetwork.h"
#include "services/BaseAdManager.h"
#include "services/ReviewFlow.h"
#include "services/SimulatedAdNetwork.h"
#include "tests/game/grid/GridFixture.h"
#include "tests/game/wordpuzzle/WordFixture.h"

namespace mg {
namespace {

// A review flow that counts the prompts asked for and grants each at once.
class CountingReviewFlow final : public ReviewFlow {
 public:
  struct Done final : ReviewOperation {
    bool isDone() const override { return true; }
    bool failed() const override { return false; }
  };
  struct Client final : ReviewClient {
    CountingReviewFlow* flow = nullptr;
    std::shared_ptr<ReviewOperation> requestReviewFlow() override {
      ++flow->requests;
      return std::make_shared<Done>();
    }
    std::shared_ptr<ReviewInfo> reviewInfo(const ReviewOperation&) override { return std::make_shared<ReviewInfo>(); }
    std::shared_ptr<ReviewOperation> launchReviewFlow(const ReviewInfo&) override { return std::make_shared<Done>(); }
  };
  std::unique_ptr<ReviewClient> createClient() override {
    auto c = std::make_unique<Client>();
    c->flow = this;
    return c;
  }
  int requests = 0;
};

// Interstitials from the simulated network, review prompts counted.
template <class Base>
class WithAds : public Base {
 protected:
  WithAds() {
    AdNetwork::setCurrent(&network);
    ReviewFlow::setCurrent(&reviews);
  }
  ~WithAds() override {
    AdNetwork::setCurrent(nullptr);
    ReviewFlow::setCurrent(nullptr);
  }
  // Waits for the interstitial asked for on Continue, then closes it after its countdown.
  void sitThroughInterstitial() {
    this->step(BaseAdManager::kShowInterstitialDelay + 0.05);
    ASSERT_NE(network.adWindow(), nullptr) << "no interstitial on screen";
    this->step(network.interstitialSeconds);
    ASSERT_TRUE(this->tapObject("btnCloseAd", network.adWindow()));
    this->step(0.2);  // the finished event follows the network's callback
  }
  SimulatedAdNetwork network{this->runtime};
  CountingReviewFlow reviews;
};

using GridContinue = WithAds<GridFixture>;

TEST_F(GridContinue, ReviewOnTheFirstContinueThenAnInterstitialOnEveryLaterOne) {
  open(Type::ST, STType::Numberal);
  auto* done = windows.levelCompleteScreen->get<LevelComplete>();
  for (int win = 0; win < 3; ++win) {
    SCOPED_TRACE(win);
    const int key = gm().curKey;
    ASSERT_EQ(key, win);
    playSchulte();
    ASSERT_TRUE(isOn(windows.levelCompleteScreen));
    step(2);  // the entry; the interstitial asked for at the opening is ready by now
    ASSERT_TRUE(AdManager::Instance().isInterstitialAvailable());
    EXPECT_EQ(store.getInt("ST-Numberal", -1), key + 1);
    ASSERT_TRUE(tapObject("btnContinue", windows.levelCompleteScreen));
    if (win == 0) {
      EXPECT_EQ(reviews.requests, 1);
      step(0.5);
      EXPECT_EQ(network.adWindow(), nullptr) << "the review's Continue shows no interstitial";
      EXPECT_EQ(gm().curKey, key + 1);
    } else {
      // The button waits for the interstitial; a second press does nothing.
      EXPECT_FALSE(done->btnLevelComplete->interactable);
      EXPECT_EQ(gm().curKey, key);
      step(0.3);
      tapObject("btnContinue", windows.levelCompleteScreen);
      EXPECT_EQ(gm().curKey, key);
      ASSERT_NO_FATAL_FAILURE(sitThroughInterstitial());
      EXPECT_TRUE(done->btnLevelComplete->interactable);
      EXPECT_EQ(gm().curKey, key + 1);
      EXPECT_EQ(reviews.requests, 1);
    }
    step(0.5);
    EXPECT_FALSE(isOn(windows.levelCompleteScreen));
    ASSERT_TRUE(isOn(windows.gameManagerScreen));
    const GridSize next = gm().items[static_cast<size_t>(key + 1)];
    EXPECT_EQ(static_cast<int>(cells().size()), next.x * next.y);
  }
}

// A solved word level: the screen shows the answer, fills the circle to the word
// ladder's share, pays 10 coins, and its Continue (here through an interstitial) loads
// the next word level; no grid ladder moves, no board is dealt.
class WordContinue : public WithAds<WordFixture> {};

TEST_F(WordContinue, LoadsTheNextWordLevelAndLeavesTheGridLaddersAlone) {
  store.setInt("reviewShow", 1);
  store.setInt("Squares", 3);
  startPlayer(true);
  // The grid controller holds the highest unlocked Squares level: a grid finish would move it.
  GridManager& gm = *windows.gameManagerScreen->get<GridManager>();
  gm.SetType(GridManager::Type::Squares, GridManager::STType::None, 3, 1, 0);
  ASSERT_EQ(gm.curKey, 3);
  openPlay();
  step(1);  // the interstitial asked for at start is loaded
  const int coins = CurrencyManager::Instance().GetCoinBalance();
  tapLetters(firstAnswer());
  ASSERT_TRUE(windows.levelCompleteScreen->activeSelf());
  auto* done = windows.levelCompleteScreen->get<LevelComplete>();
  EXPECT_FALSE(done->forGrid());
  step(2);
  std::string tiles;
  SceneObject& row = *done->answerPanel->answerPanel;
  for (size_t i = 0; i < row.childCount(); ++i)
    if (auto* tile = row.child(i).get<AnswerChar>()) tiles += tile->txtChar->text;
  EXPECT_EQ(tiles, firstAnswer());
  EXPECT_EQ(CurrencyManager::Instance().GetCoinBalance(), coins + 10);
  // Level 2 of episode 1 is the furthest unlocked.
  ASSERT_EQ(ui().currentProgressEpisode, 1);
  ASSERT_EQ(ui().currentProgressLevel, 2);
  // The circle shows the share of episode 1 now solved: one level of its twenty.
  const float share = ui().solvedEpisodeShare();
  EXPECT_FLOAT_EQ(share, 1.0f / static_cast<float>(ui().levelsPerEpisode));
  EXPECT_EQ(done->txtLevelProgress->text, LevelComplete::percentText(share));
  EXPECT_GE(done->imgProgressCircle->fillAmount, share);
  EXPECT_LT(done->imgProgressCircle->fillAmount, share + LevelComplete::kCircleStep);

  ASSERT_TRUE(AdManager::Instance().isInterstitialAvailable());
  ASSERT_TRUE(tapObject("btnContinue", windows.levelCompleteScreen));
  EXPECT_EQ(GamePlay::thisLevel->levelNumber, "1");  // waits for the interstitial
  ASSERT_NO_FATAL_FAILURE(sitThroughInterstitial());
  step(0.5);
  EXPECT_FALSE(windows.levelCompleteScreen->activeSelf());
  ASSERT_NE(GamePlay::thisLevel, nullptr);
  EXPECT_EQ(GamePlay::thisLevel->levelNumber, "2");
  EXPECT_TRUE(slots().GetAnswerString().empty());
  EXPECT_EQ(reviews.requests, 0);

  EXPECT_EQ(store.getInt("Squares", -1), 3);
  EXPECT_EQ(gm.curKey, 3);
  EXPECT_FALSE(windows.gameManagerScreen->activeSelf());
  EXPECT_TRUE(gm.cells().empty());
}

}  // namespace
}  // namespace mg
