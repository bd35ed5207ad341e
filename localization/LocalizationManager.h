#pragma once
#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "engine/AssetLibrary.h"
#include "engine/Event.h"
#include "engine/Singleton.h"
#include "localization/LocalizationInfo.h"

namespace mg {

// Owns the current language: picks it at creation (the stored choice, else the system
// language), loads its string table and answers lookups of texts and pictures by tag.
// It does not register at creation; the first Instance() registers it.
class LocalizationManager : public Singleton<LocalizationManager> {
 public:
  std::unique_ptr<pugi::xml_document> xDocLocalizedText;
  pugi::xml_node xEleRoot;  // the "Resources" root, or empty: then every lookup yields none
  std::string defaultLangCode = "EN";
  std::string currentLangCode = "EN";
  LocalizationInfo localizationInfo;

  // Raised with the new code after every successful SetLanguage.
  static inline Event<std::string> OnLanguageChangedEvent;

  static constexpr const char* kLangCodeKey = "currentLangCode";

  std::optional<std::string> GetLocalizedTextForTag(const std::string& tag) const;
  // The picture "LocalizedImages/<CODE>/<tag>"; empty when there is none.
  PictureRef GetLocalizedImageForTag(const std::string& tag) const;
  void SetLanguage(const std::string& langCode);
  std::string getCurrentLanguageCode() const { return currentLangCode; }
  std::string GetSystemLanguageCode() const;
  // Parses the string file of the code, with the English file as fallback; false (and
  // document untouched) when neither gives a well-formed document.
  bool InitLanguageXML(const std::string& langCode, std::unique_ptr<pugi::xml_document>& document) const;

  void onCreate() override;
  std::string_view className() const override { return "LocalizationManager"; }

 private:
  void adoptDocument(std::unique_ptr<pugi::xml_document> document);
};

}  // namespace mg
