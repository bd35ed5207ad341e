/*
 * Builds the language picker: a panel with a title, a one-column list and a close button. The
 * SelectLanguage component receives the list and an inactive button template, which is what it
 * needs to create one entry per language.
 */
#include "engine/ui/Box.h"
#include "engine/ui/GridArranger.h"
#include "localization/LanguageButton.h"
#include "localization/SelectLanguage.h"
#include "scene/Build.h"
#include "scene/Theme.h"
#include "scene/Windows.h"
#include "scene/designer/LocalizationValues.h"

namespace mg {

namespace {

// The template every language button is cloned from: a panel with the flag, the name
// and the check mark. Built by hand (no scene listeners) so clones share nothing with it.
SceneObject& languageButtonTemplate(SceneObject& parent) {
  const Vec2 size{designer::kLanguageButtonWidth, designer::kLanguageButtonHeight};
  SceneObject& o = build::node(parent, "LanguageButtonTemplate", build::centre, {0, 0}, size);
  o.add<Picture>(theme::panelLight, theme::radius);
  o.add<PushButton>();
  auto& button = o.add<LanguageButton>();
  // The flag and name have no content of their own here; LanguageButton holds pointers to them so
  // each entry can be given its language.
  button.FlagImage = &build::picture(o, "Flag", build::left, {110, 0}, {150, 100}, "");
  button.txtLanguageName =
      &build::text(o, "Name", build::centre, {20, 0}, {380, size.y - 20}, "", theme::bodySize, theme::textDark);
  button.checkMarkImage = &build::picture(o, "CheckMark", build::right, {-80, 0}, {72, 72}, designer::kCheckMarkPicture);
  o.setActive(false);
  return o;
}

}  // namespace

void buildLanguageWindows(SceneContext& ctx) {
  SceneObject& w = build::window(ctx.canvas, "SelectLanguage", true);
  ctx.windows.selectLanguageScreen = &w;
  auto& picker = w.add<SelectLanguage>();

  SceneObject& panel = build::panel(w, "Panel", build::centre, {0, 0}, {920, 1500}, theme::panel).object();
  build::localized(panel, "Title", build::top, {0, -110}, {840, 120}, "txtSelectLanguage", theme::titleSize);

  const float rows = designer::kLanguages.size();
  // Spacing counts only between rows, hence one less than the row count. Three rows of 100 with a
  // spacing of 10 would give 320. The formula needs at least one language in kLanguages.
  const float listHeight = rows * designer::kLanguageButtonHeight + (rows - 1) * designer::kLanguageButtonSpacing;
  // Subtracting half the height keeps the top of the list 200 below the panel's top, so a longer
  // list grows downwards.
  SceneObject& list = build::node(panel, "LanguageList", build::top, {0, -200 - listHeight / 2},
                                  {designer::kLanguageButtonWidth, listHeight});
  auto& arranger = list.add<GridArranger>();
  arranger.columns = 1;
  arranger.cellSize = {designer::kLanguageButtonWidth, designer::kLanguageButtonHeight};
  arranger.spacing = {0, designer::kLanguageButtonSpacing};
  picker.languageSelectionContent = &list;
  // The template belongs to the panel, not the list, so the arranger does not reserve a row for
  // it.
  picker.LanguageButtonTemplate = &languageButtonTemplate(panel);

  PushButton& close =
      build::button(panel, "btnClose", build::bottom, {0, 110}, {520, 140}, theme::primary, "txtPickerClose");
  close.addSceneCall(picker, "OnCloseButtonPressed");
}

}  // namespace mg
