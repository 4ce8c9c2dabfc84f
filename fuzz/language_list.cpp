// Fuzz target: a language list of any content is read without harm and never keeps more than its cap.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/helper/MultiLanguageManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MultiLanguageManager::resetForTests();
    MultiLanguageManager* manager = MultiLanguageManager::getInstance();
    manager->loadLanguageList(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    const int count = manager->getSupportLanguageCount();
    if (count < 0 || count > MultiLanguageManager::kMaxLanguages) __builtin_trap();
    for (int i = 0; i < count; ++i) {
        const LanguageEntry& entry = manager->getDisplayNameList()[static_cast<size_t>(i)];
        if (!entry.supported) __builtin_trap();
        const int type = static_cast<int>(entry.type);
        if (type < 0 || type > static_cast<int>(LanguageType::MALAY)) __builtin_trap();
        // Whatever was kept, the file word is one of the tables.
        if (MultiLanguageManager::toString(entry.type).empty()) __builtin_trap();
    }
    MultiLanguageManager::resetForTests();
    return 0;
}
