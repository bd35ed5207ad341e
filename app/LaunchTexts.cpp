/*
 * Finds a text by its tag in the XML string tables, going from the system's language to English
 * and then to the caller's own words. The tables are read anew on each call, and a missing file, a
 * missing tag and an empty text all count as not found.
 */
#include "app/LaunchTexts.h"

#include <pugixml.hpp>

namespace mg::app {
namespace {

// The table's code for a language as the operating system names it.
std::string codeFor(const std::string& language) {
  static const struct {
    const char* name;
    const char* code;
  } known[] = {{"French", "fr"}, {"German", "de"}, {"Italian", "it"}, {"Spanish", "es"}, {"Swedish", "sv"}};
  for (const auto& k : known)
    if (language == k.name) return k.code;
  return "en";
}

std::string lookup(const std::filesystem::path& table, const char* tag) {
  pugi::xml_document doc;
  if (!doc.load_file(table.c_str())) return {};
  for (pugi::xml_node s : doc.child("Resources").children("string"))
    if (std::string(s.attribute("name").value()) == tag) return s.attribute("text").value();
  return {};
}

}  // namespace

std::string launchText(const std::filesystem::path& assetsDir, const std::string& systemLanguage, const char* tag,
                       const std::string& fallback) {
  const auto tables = assetsDir / "Localization" / "Xmls";
  // "German" tries strings-de.xml and then strings-en.xml; a language outside the known list goes
  // straight to English.
  for (const std::string& code : {codeFor(systemLanguage), std::string("en")}) {
    std::string text = lookup(tables / ("strings-" + code + ".xml"), tag);
    if (!text.empty()) return text;
  }
  return fallback;
}

}  // namespace mg::app
