// The embedded JVM: started lazily once per process, static-method lookup and native callback registration.
#pragma once

#include <jni.h>

#include <functional>
#include <string>
#include <vector>

namespace eng {

/// What one static-method lookup yields. `classID` is a local reference the caller deletes.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

/// One native callback to bind to a Java class with RegisterNatives when the JVM starts.
struct JniNativeMethod {
    std::string name;
    std::string signature;
    void* function;
};

class JniHelper {
public:
    /// Finds a static method of a class (slash-separated path) with an exact JNI signature. Starts the
    /// JVM on first use and attaches the calling thread if needed. On failure nothing is left pending
    /// or referenced, the miss is logged once per (class, method, signature), and false comes back.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);

    /// The calling thread's environment (starting the JVM and attaching the thread as needed), or null
    /// when no JVM can run.
    static JNIEnv* getEnv();
    /// The running JVM, or null (not started yet, failed to start, or shut down). Does not start it.
    static JavaVM* getJavaVM();
    /// Starts the JVM now if it can be; true when it runs.
    static bool ensureStarted();

    /// The characters of a Java string as UTF-8; a null string gives "".
    static std::string jstringToString(JNIEnv* env, jstring text);
    /// A new Java string (local reference) holding the UTF-8 text, converted through UTF-16 so that
    /// every character, NUL and those outside the BMP included, arrives intact. Null only when the JVM
    /// could not allocate it (the exception is then cleared and logged).
    static jstring newString(JNIEnv* env, const std::string& utf8);

    /// When a Java exception is pending: clears it, logs "<context>: <exception text>" and answers true.
    static bool clearPendingException(JNIEnv* env, const char* context);

    /// Declares native callbacks of a Java class. Before the JVM runs they are remembered and bound
    /// at start; afterwards they are bound at once. A class or method the jar lacks is logged.
    static void addNativeMethods(const char* className, std::vector<JniNativeMethod> methods);

    // Start-up settings; they take effect only when set before the JVM starts.
    /// Class path (':'-separated). Default: $TESSARIN_JAVA_JAR when set (empty: no Java part, so every
    /// lookup fails), else the jar the build made.
    static void setClassPath(const std::string& classPath);
    static std::string classPath();
    /// Extra JVM options such as "-Xcheck:jni". $TESSARIN_JVM_OPTIONS (space-separated) adds more.
    static void addVmOption(const std::string& option);
    /// Receives every message the JVM itself prints (its vfprintf hook). Default: copied to stderr.
    static void setVmOutputHook(std::function<void(const std::string&)> hook);
    /// Value passed to the Java part as the system property "tessarin.writable" (the writable folder).
    static void setWritableDir(const std::string& dir);

    /// Stops accepting callbacks, waits for the ones under way, then destroys the JVM. After this every
    /// lookup fails. Also run at process exit if the program did not call it.
    static void shutdown();
    static bool isShutDown();

    /// Guard for a native callback arriving from Java: false (drop the callback) once shutdown began;
    /// while one is alive, shutdown waits for it.
    class CallbackScope {
    public:
        CallbackScope();
        ~CallbackScope();
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;
        explicit operator bool() const { return _admitted; }

    private:
        bool _admitted;
    };

    /// Hands a closure from any thread (a Java callback's) to the engine's main thread; dropped once
    /// shutdown began. The closure runs at the next frame's perform-on-main-thread drain.
    static void postToMainThread(std::function<void()> work);
};

} // namespace eng
