#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/AssetLibrary.h"
#include "engine/Component.h"
#include "grid/GridManager.h"

namespace mg {

class Box;
class Label;
class Picture;
class PushButton;
class Visual;

// One cell of a grid game: shows its content with timed fades, accepts or refuses taps,
// has each tap judged by GridManager (by the rules of its kind) and animates the
// verdict, the way its kind's traits say. Every change is a linear fade of one image or
// text lasting a multiple of `duration`.
class GridItem : public Component {
 public:
  PushButton* button = nullptr;
  float duration = 1.0f;
  GridManager::Type type = GridManager::Type::Squares;
  Picture* background = nullptr;
  Picture* error = nullptr;
  Picture* color = nullptr;
  Picture* icon = nullptr;
  Picture* selected = nullptr;
  Label* uiValue = nullptr;
  int32_t value = 0;
  Box* rect = nullptr;
  bool IsSuccess = false;
  bool NextStep = false;
  // Colors: the symbol of the cell's colour, shown with the colour.
  Label* symbol = nullptr;
  // The knight's ride: the piece on the square the knight stands on.
  Picture* current = nullptr;
  // A card already paired: dimmed, with a tick.
  SceneObject* foundMark = nullptr;
  // What the cell shows, drawn apart from where it stands while a Fifteen tile slides.
  Box* face = nullptr;
  float slideDuration = 0.1f;

  void Init(GridManager::Type type, int32_t value, const PictureRef& sprite);
  void onClick();
  void SetValue(int32_t value);
  void View();
  void IconView();
  void IconHide();
  void Interactable(bool interactable);
  bool isInteractable() const;

  void OnErrorFindPair();
  // Draws the state the rules give the cell between taps.
  void ShowLook(rules::Look look);
  // Fifteen: the tile changes places with the gap when it stands next to it; the board
  // changes now and the slide is only drawn. An undone slide takes the last move back.
  // False when the tile is not next to the gap.
  bool Slide(bool undo = false);

  const MethodTable& methods() const override;
  std::string_view className() const override { return "GridItem"; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<GridItem>(*this); }
  void remap(const CloneMap& map) override;

 private:
  void startClickTimer();
  void OnError();
  // Shows which unvisited cells the knight may move to next (the cells' NextStep).
  void OnHorseRideNextStepVector(bool stuck);
  Sequence setIsClick();
  void select(bool on);
  const rules::Traits& traits() const { return rules::rulesFor(type).traits(); }
  Visual* layer(rules::Layer l) const;
  // Has the tap judged and animates the verdict; returns the judgement.
  rules::Judgement play(int32_t paint, bool undo);
  // A right tap fades the kind's mark in, then, when the tap ended the stage or board,
  // runs the board's success step; a wrong one shows the error mark.
  void answer(const rules::Judgement& j, Vec2 from);
  void sound(const rules::Judgement& j, bool undo) const;
  void drawSlide(Vec2 from);
  uint64_t slideTween_ = 0;
  GridManager& manager() const;
};

}  // namespace mg
