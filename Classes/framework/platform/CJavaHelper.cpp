// The static-call wrappers: look up, convert the strings, call, release every local reference, and
// answer the missing-method result on any failure, a Java exception included.
#include "framework/platform/CJavaHelper.h"

#include "engine/jni/JniHelper.h"

#include <initializer_list>
#include <vector>

namespace {

// One call in progress: the lookup, the Java strings made for it, and their release. The thread that
// makes the call may never return to Java (the engine's main thread does not), so every local
// reference is deleted here or it would stay for the life of the thread.
class StaticCall {
public:
    // A failed lookup leaves _found false, and from then on ready() refuses and the destructor
    // releases nothing. The context is only for the log, for example
    // "org/tessarin/app/ads/AdsBridge.doShowVideoAd(I)V".
    StaticCall(const std::string& classPath, const std::string& method, const char* signature) {
        _found = eng::JniHelper::getStaticMethodInfo(_info, classPath.c_str(), method.c_str(), signature);
        if (_found) _context = classPath + "." + method + signature;
    }
    // Runs at the end of each wrapper, on early returns too, after the return value has been
    // computed. That is why the wrappers need no clean-up of their own.
    ~StaticCall() {
        if (!_found) return;
        for (jstring s : _strings) _info.env->DeleteLocalRef(s);
        _info.env->DeleteLocalRef(_info.classID);
    }
    // A copy would hold the same local references and delete them a second time, so copying is
    // ruled out.
    StaticCall(const StaticCall&) = delete;
    StaticCall& operator=(const StaticCall&) = delete;

    /// Whether the method was found and every string argument could be made.
    bool ready(std::initializer_list<const std::string*> texts = {}) {
        if (!_found) return false;
        for (const std::string* text : texts) {
            // Strings are stored in the order given, which fixes the index for arg(). If the
            // second of three fails, the first is already in the list and the destructor releases
            // it, while the Java method is not called.
            jstring s = eng::JniHelper::newString(_info.env, *text);
            if (!s) return false;
            _strings.push_back(s);
        }
        return true;
    }
    // Valid only after ready() returned true with more than i texts; the index is not checked. The
    // reference stays owned by this object and must not be deleted by the caller.
    jstring arg(size_t i) const { return _strings[i]; }
    JNIEnv* env() const { return _info.env; }
    jclass cls() const { return _info.classID; }
    jmethodID method() const { return _info.methodID; }
    /// True when the call threw: the exception is cleared and logged, and the result must be ignored.
    bool threw() { return eng::JniHelper::clearPendingException(_info.env, _context.c_str()); }

    // Takes over the local reference of the result and deletes it on both paths. The exception
    // check comes first, because most JNI functions, those that read a string included, must not
    // be called while an exception is pending.
    std::string takeString(jobject result) {
        auto text = static_cast<jstring>(result);
        if (threw()) {
            if (text) _info.env->DeleteLocalRef(text);
            return std::string();
        }
        std::string out = eng::JniHelper::jstringToString(_info.env, text); // a null result reads ""
        if (text) _info.env->DeleteLocalRef(text);
        return out;
    }

private:
    eng::JniMethodInfo _info;
    bool _found = false;
    std::string _context;
    std::vector<jstring> _strings;
};

} // namespace

// A null path becomes an empty one, since building a std::string from a null pointer is undefined.
// The path is copied, so the caller's buffer need not outlive this object.
CJavaHelper::CJavaHelper(const char* classPath) : m_classPath(classPath ? classPath : "") {}

CJavaHelper::~CJavaHelper() = default;

// The pattern of all the wrappers: look up, make the arguments, call, check for an exception. The
// signature text must agree with the Java method in parameters and return type, or the lookup
// fails and nothing is called.
void CJavaHelper::call_Java_Void_Void(std::string method) {
    StaticCall c(m_classPath, method, "()V");
    if (!c.ready()) return;
    c.env()->CallStaticVoidMethod(c.cls(), c.method());
    // Called for its effect, although the answer is unused: an exception left pending would
    // disturb the next JNI call on this thread.
    c.threw();
}

void CJavaHelper::call_Java_Void_Bool(std::string method, bool value) {
    StaticCall c(m_classPath, method, "(Z)V");
    if (!c.ready()) return;
    c.env()->CallStaticVoidMethod(c.cls(), c.method(), static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE));
    c.threw();
}

void CJavaHelper::call_Java_Void_Int(std::string method, int value) {
    StaticCall c(m_classPath, method, "(I)V");
    if (!c.ready()) return;
    c.env()->CallStaticVoidMethod(c.cls(), c.method(), static_cast<jint>(value));
    c.threw();
}

void CJavaHelper::call_Java_Void_String(std::string method, std::string text) {
    StaticCall c(m_classPath, method, "(Ljava/lang/String;)V");
    // Passes the address of the parameter, which lives until the wrapper returns, so ready()
    // copies no text.
    if (!c.ready({&text})) return;
    c.env()->CallStaticVoidMethod(c.cls(), c.method(), c.arg(0));
    c.threw();
}

void CJavaHelper::call_Java_Void_String2(std::string method, std::string text1, std::string text2) {
    StaticCall c(m_classPath, method, "(Ljava/lang/String;Ljava/lang/String;)V");
    if (!c.ready({&text1, &text2})) return;
    // arg(0) and arg(1) follow the order of the list given to ready(); changing one without the
    // other would swap the texts in Java.
    c.env()->CallStaticVoidMethod(c.cls(), c.method(), c.arg(0), c.arg(1));
    c.threw();
}

void CJavaHelper::call_Java_Void_String3(std::string method, std::string text1, std::string text2, std::string text3) {
    StaticCall c(m_classPath, method, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    if (!c.ready({&text1, &text2, &text3})) return;
    c.env()->CallStaticVoidMethod(c.cls(), c.method(), c.arg(0), c.arg(1), c.arg(2));
    c.threw();
}

void CJavaHelper::call_Java_Void_StringInt(std::string method, std::string text, int value) {
    StaticCall c(m_classPath, method, "(Ljava/lang/String;I)V");
    if (!c.ready({&text})) return;
    c.env()->CallStaticVoidMethod(c.cls(), c.method(), c.arg(0), static_cast<jint>(value));
    c.threw();
}

// A false answer can mean that Java said false, that the method was not found, or that it threw.
// Callers cannot tell these apart.
bool CJavaHelper::call_Java_Bool_Void(std::string method) {
    StaticCall c(m_classPath, method, "()Z");
    if (!c.ready()) return false;
    jboolean r = c.env()->CallStaticBooleanMethod(c.cls(), c.method());
    // threw() must stand first: with the operands swapped, a false result would skip it and leave
    // an exception pending.
    return !c.threw() && r != JNI_FALSE;
}

bool CJavaHelper::call_Java_Bool_Int(std::string method, int value) {
    StaticCall c(m_classPath, method, "(I)Z");
    if (!c.ready()) return false;
    jboolean r = c.env()->CallStaticBooleanMethod(c.cls(), c.method(), static_cast<jint>(value));
    return !c.threw() && r != JNI_FALSE;
}

bool CJavaHelper::call_Java_Bool_String(std::string method, std::string text) {
    StaticCall c(m_classPath, method, "(Ljava/lang/String;)Z");
    if (!c.ready({&text})) return false;
    jboolean r = c.env()->CallStaticBooleanMethod(c.cls(), c.method(), c.arg(0));
    return !c.threw() && r != JNI_FALSE;
}

bool CJavaHelper::call_Java_Bool_String2(std::string method, std::string text1, std::string text2) {
    StaticCall c(m_classPath, method, "(Ljava/lang/String;Ljava/lang/String;)Z");
    if (!c.ready({&text1, &text2})) return false;
    jboolean r = c.env()->CallStaticBooleanMethod(c.cls(), c.method(), c.arg(0), c.arg(1));
    return !c.threw() && r != JNI_FALSE;
}

std::string CJavaHelper::call_Java_String_Void(std::string method) {
    StaticCall c(m_classPath, method, "()Ljava/lang/String;");
    if (!c.ready()) return std::string();
    // The Java call completes before takeString() starts, so the exception check inside it covers
    // this call. The text is copied into a std::string before the reference goes.
    return c.takeString(c.env()->CallStaticObjectMethod(c.cls(), c.method()));
}

std::string CJavaHelper::call_Java_String_String(std::string method, std::string text) {
    StaticCall c(m_classPath, method, "(Ljava/lang/String;)Ljava/lang/String;");
    if (!c.ready({&text})) return std::string();
    return c.takeString(c.env()->CallStaticObjectMethod(c.cls(), c.method(), c.arg(0)));
}

// Zero is both a possible Java answer and the failure answer.
// AdmobManager::getVideoLoadErrorCode() reads through here, so its 0 does not prove that Java
// reported 0.
int CJavaHelper::call_Java_Int_Void(std::string method) {
    StaticCall c(m_classPath, method, "()I");
    if (!c.ready()) return 0;
    jint r = c.env()->CallStaticIntMethod(c.cls(), c.method());
    // The number read after an exception has no meaning, so it is replaced by 0 rather than passed
    // on.
    return c.threw() ? 0 : static_cast<int>(r);
}

int CJavaHelper::call_Java_Int_String(std::string method, std::string text) {
    StaticCall c(m_classPath, method, "(Ljava/lang/String;)I");
    if (!c.ready({&text})) return 0;
    jint r = c.env()->CallStaticIntMethod(c.cls(), c.method(), c.arg(0));
    return c.threw() ? 0 : static_cast<int>(r);
}

int CJavaHelper::call_Java_Int_StringInt(std::string method, std::string text, int value) {
    StaticCall c(m_classPath, method, "(Ljava/lang/String;I)I");
    if (!c.ready({&text})) return 0;
    // The text comes before the number, matching the order in the signature. The number needs no
    // local reference and so bypasses ready().
    jint r = c.env()->CallStaticIntMethod(c.cls(), c.method(), c.arg(0), static_cast<jint>(value));
    return c.threw() ? 0 : static_cast<int>(r);
}

// The F return type has to go with CallStaticFloatMethod: JNI has one call function per return
// type, and using another one for this method would be undefined.
float CJavaHelper::call_Java_Float_Void(std::string method) {
    StaticCall c(m_classPath, method, "()F");
    if (!c.ready()) return 0.0f;
    jfloat r = c.env()->CallStaticFloatMethod(c.cls(), c.method());
    return c.threw() ? 0.0f : static_cast<float>(r);
}

float CJavaHelper::call_Java_Float_String(std::string method, std::string text) {
    StaticCall c(m_classPath, method, "(Ljava/lang/String;)F");
    if (!c.ready({&text})) return 0.0f;
    jfloat r = c.env()->CallStaticFloatMethod(c.cls(), c.method(), c.arg(0));
    // As in the integer wrappers, threw() both clears the exception and selects the fallback, so
    // it must run after each call.
    return c.threw() ? 0.0f : static_cast<float>(r);
}
