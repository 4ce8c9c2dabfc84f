// The string table of the current language: key to text, read from "db/language/<file word>.xml".
#include "framework/helper/CStrinCfg.h"

#include <tinyxml2.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

// Fills a key-to-text map from XML and answers lookups from it. loadString reads the file and
// passes its text to loadFromText, which checks the document before merging its items into the
// map. Lookups through operator[] or getLocalString see whatever has been merged so far.
void CStrinCfg::loadString(const std::string& file) {
    if (file.empty()) return;
    fileName = file;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    if (!files->isFileExist(file)) return;
    const std::string text = files->getStringFromFile(file);
    if (text.empty()) {
        eng::log("CStrinCfg: cannot read %s", file.c_str());
        return;
    }
    loadFromText(text, file);
}

bool CStrinCfg::loadFromText(const std::string& xml, const std::string& origin) {
    // Entity processing is on, so "&amp;" in an attribute arrives as "&".
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        eng::log("CStrinCfg: %s is not well-formed XML (%s)", origin.c_str(), doc.ErrorStr());
        return false;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    // The null test comes first because a std::string must not be built from a missing element's
    // name.
    if (!root || std::string(root->Name()) != "string") {
        eng::log("CStrinCfg: %s has no root element \"string\"", origin.c_str());
        return false;
    }
    int skipped = 0;
    for (const tinyxml2::XMLElement* item = root->FirstChildElement("item"); item;
         item = item->NextSiblingElement()) {
        const char* key = item->Attribute("key");
        const char* value = item->Attribute("value");
        // An item without both attributes says nothing usable; the rest of the table still counts.
        if (!key || !value) {
            ++skipped;
            continue;
        }
        // The last text wins, within a file and across files. Keys absent from a later table keep
        // their earlier text.
        strings[key] = value;
    }
    if (skipped > 0) eng::log("CStrinCfg: %s: %d items without key or value skipped", origin.c_str(), skipped);
    return true;
}

std::string CStrinCfg::operator[](const std::string& key) const {
    // find, unlike the map's own operator[], adds no entry for an unknown key.
    auto it = strings.find(key);
    return it == strings.end() ? key : it->second;
}

std::string getLocalString(const std::string& key) { return (*CStrinCfg::getInstance())[key]; }
