// The engine's calls to its Java support class.
#include "engine/jni/JavaSupport.h"

#include "engine/jni/JniHelper.h"

namespace eng::JavaSupport {

// Gets the country through a static Java call; a failed lookup, a Java exception or a null result
// all give "".
std::string getCurrentCountry() {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, kClassPath, "getCurrentCountry", "()Ljava/lang/String;")) return std::string();
    auto text = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
    std::string country;
    // Any exception must be cleared before the string is read, since JNI forbids most calls while
    // one is pending.
    if (!JniHelper::clearPendingException(info.env, "EngineHelper.getCurrentCountry")) country = JniHelper::jstringToString(info.env, text);
    if (text) info.env->DeleteLocalRef(text);
    info.env->DeleteLocalRef(info.classID);
    return country;
}

} // namespace eng::JavaSupport
