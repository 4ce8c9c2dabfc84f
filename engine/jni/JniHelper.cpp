// The embedded JVM's life (lazy start, thread attachment, clean shutdown) and the JNI lookups on top of it.
#include "engine/jni/JniHelper.h"

#include "engine/base/Log.h"
#include "engine/jni/Utf16.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <atomic>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace eng {
namespace {

enum class State { Idle, Running, Failed, Destroyed };

// Everything here is allocated once and never freed, so that it stays usable while the process exits
// (the exit-time shutdown and late thread exits still reach it).
struct Globals {
    std::mutex mutex; // start, shutdown, settings, native registry
    std::atomic<State> state{State::Idle};
    JavaVM* vm = nullptr;

    std::string classPath;
    bool classPathSet = false;
    std::vector<std::string> options;
    std::function<void(const std::string&)> outputHook;
    std::string writableDir;
    bool writableDirSet = false;
    bool exitHandlerInstalled = false;

    std::vector<std::pair<std::string, std::vector<JniNativeMethod>>> natives;

    std::mutex missMutex;
    std::set<std::string> reportedMisses;

    // Native callbacks under way; shutdown waits for them after closing the door.
    std::mutex callbackMutex;
    std::condition_variable callbackIdle;
    int callbacksInFlight = 0;
    bool closing = false;
};

Globals& g() {
    static Globals* globals = new Globals;
    return *globals;
}

// Threads the helper attached are detached when they end, so the JVM never waits for or keeps a
// thread that no longer exists.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (!vm) return;
        std::lock_guard<std::mutex> lock(g().mutex);
        if (g().state.load() == State::Running && g().vm == vm) vm->DetachCurrentThread();
        vm = nullptr;
    }
};
thread_local ThreadAttachment t_attachment;

jint JNICALL vmOutput(FILE* stream, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) return n;
    std::string text(static_cast<size_t>(n), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    // The hook is read without the start lock: it is set before the JVM starts and never while it runs.
    if (g().outputHook) {
        g().outputHook(text);
    } else {
        std::fputs(text.c_str(), stream ? stream : stderr);
    }
    return n;
}

bool fileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
}

std::string defaultClassPath() {
    // Set but empty means "no Java part" (the test suites that do not need the JVM run so).
    if (const char* env = std::getenv("TESSARIN_JAVA_JAR")) return env;
#ifdef TESSARIN_JAVA_JAR
    return TESSARIN_JAVA_JAR;
#else
    return std::string();
#endif
}

std::vector<std::string> splitWords(const char* text) {
    std::vector<std::string> words;
    std::istringstream in(text ? text : "");
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// Text of a throwable, for the log; never leaves an exception pending.
std::string describeThrowable(JNIEnv* env, jthrowable error) {
    std::string text = "unknown exception";
    jclass throwable = env->FindClass("java/lang/Throwable");
    if (!throwable) {
        env->ExceptionClear();
        return text;
    }
    jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
    if (toString) {
        auto described = static_cast<jstring>(env->CallObjectMethod(error, toString));
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else if (described) {
            text = JniHelper::jstringToString(env, described);
        }
        if (described) env->DeleteLocalRef(described);
    } else {
        env->ExceptionClear();
    }
    env->DeleteLocalRef(throwable);
    return text;
}

// Clears a pending exception and answers its text ("" when none was pending).
std::string takeException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return std::string();
    jthrowable error = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string text = error ? describeThrowable(env, error) : std::string("unknown exception");
    if (error) env->DeleteLocalRef(error);
    return text;
}

void reportMissOnce(const char* className, const char* methodName, const char* signature, const std::string& why) {
    std::string key = std::string(className) + "." + methodName + signature;
    {
        std::lock_guard<std::mutex> lock(g().missMutex);
        if (!g().reportedMisses.insert(key).second) return;
    }
    log("JniHelper: static method %s not available (%s)", key.c_str(), why.empty() ? "not found" : why.c_str());
}

void bindNatives(JNIEnv* env, const std::string& className, const std::vector<JniNativeMethod>& methods) {
    jclass cls = env->FindClass(className.c_str());
    if (!cls) {
        std::string why = takeException(env);
        log("JniHelper: no class %s for its native callbacks (%s)", className.c_str(), why.c_str());
        return;
    }
    // One at a time, so that one the class does not declare leaves the others bound.
    for (const JniNativeMethod& m : methods) {
        JNINativeMethod native{const_cast<char*>(m.name.c_str()), const_cast<char*>(m.signature.c_str()), m.function};
        if (env->RegisterNatives(cls, &native, 1) != JNI_OK) {
            std::string why = takeException(env);
            log("JniHelper: cannot bind native %s.%s%s (%s)", className.c_str(), m.name.c_str(), m.signature.c_str(),
                why.c_str());
        }
    }
    env->DeleteLocalRef(cls);
}

void shutdownAtExit() { JniHelper::shutdown(); }

// Called with the start lock held.
bool startLocked() {
    Globals& s = g();
    const std::string classPath = s.classPathSet ? s.classPath : defaultClassPath();
    const std::string firstEntry = classPath.substr(0, classPath.find(':'));
    if (firstEntry.empty() || !fileExists(firstEntry)) {
        log("JniHelper: no Java part at \"%s\"; platform services answer their defaults", firstEntry.c_str());
        s.state = State::Failed;
        return false;
    }
    const std::string writable = s.writableDirSet ? s.writableDir : FileUtils::getInstance()->getWritablePath();

    std::vector<std::string> texts = {
        "-Djava.class.path=" + classPath,
        "-Dtessarin.writable=" + writable,
        "-Dfile.encoding=UTF-8",
        "-Xms8m",
        "-Xmx48m",
        "-XX:+UseSerialGC",
        "-XX:TieredStopAtLevel=1",
    };
    for (const std::string& o : s.options) texts.push_back(o);
    for (const std::string& o : splitWords(std::getenv("TESSARIN_JVM_OPTIONS"))) texts.push_back(o);

    std::vector<JavaVMOption> options;
    for (std::string& t : texts) options.push_back(JavaVMOption{t.data(), nullptr});
    options.push_back(JavaVMOption{const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&vmOutput)});

    JavaVMInitArgs args;
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jint result = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (result != JNI_OK || !vm) {
        log("JniHelper: the JVM did not start (error %d); platform services answer their defaults", result);
        s.state = State::Failed;
        return false;
    }
    s.vm = vm;
    // The creating thread is attached like any other, so it is detached when it ends.
    t_attachment.vm = vm;
    for (const auto& [className, methods] : s.natives) bindNatives(env, className, methods);
    if (!s.exitHandlerInstalled) {
        s.exitHandlerInstalled = true;
        std::atexit(shutdownAtExit);
    }
    s.state = State::Running;
    return true;
}

} // namespace

bool JniHelper::ensureStarted() {
    State state = g().state.load(std::memory_order_acquire);
    if (state == State::Running) return true;
    if (state != State::Idle) return false;
    std::lock_guard<std::mutex> lock(g().mutex);
    state = g().state.load();
    if (state == State::Idle) return startLocked();
    return state == State::Running;
}

JavaVM* JniHelper::getJavaVM() {
    return g().state.load(std::memory_order_acquire) == State::Running ? g().vm : nullptr;
}

bool JniHelper::isShutDown() { return g().state.load(std::memory_order_acquire) == State::Destroyed; }

JNIEnv* JniHelper::getEnv() {
    if (!ensureStarted()) return nullptr;
    JavaVM* vm = g().vm;
    JNIEnv* env = nullptr;
    jint result = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8);
    if (result == JNI_OK) return env;
    if (result != JNI_EDETACHED) return nullptr;
    // Attached as a daemon, so that a native thread never holds up the JVM's destruction.
    JavaVMAttachArgs attach{JNI_VERSION_1_8, const_cast<char*>("tessarin-native"), nullptr};
    if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &attach) != JNI_OK) return nullptr;
    t_attachment.vm = vm;
    return env;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    info = JniMethodInfo{};
    if (!className || !methodName || !signature) return false;
    JNIEnv* env = getEnv();
    if (!env) return false;
    clearPendingException(env, "JniHelper: exception left pending before a lookup");
    jclass cls = env->FindClass(className);
    if (!cls) {
        reportMissOnce(className, methodName, signature, takeException(env));
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (!method) {
        reportMissOnce(className, methodName, signature, takeException(env));
        env->DeleteLocalRef(cls);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}

std::string JniHelper::jstringToString(JNIEnv* env, jstring text) {
    if (!env || !text) return std::string();
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    if (length > 0) env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (env->ExceptionCheck()) {
        clearPendingException(env, "JniHelper: reading a Java string");
        return std::string();
    }
    return utf16ToUtf8(units);
}

jstring JniHelper::newString(JNIEnv* env, const std::string& utf8) {
    if (!env) return nullptr;
    const std::u16string units = utf8ToUtf16(utf8);
    jstring text = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!text) clearPendingException(env, "JniHelper: making a Java string");
    return text;
}

bool JniHelper::clearPendingException(JNIEnv* env, const char* context) {
    if (!env || !env->ExceptionCheck()) return false;
    std::string text = takeException(env);
    log("%s: %s", context ? context : "JNI", text.c_str());
    return true;
}

void JniHelper::addNativeMethods(const char* className, std::vector<JniNativeMethod> methods) {
    if (!className) return;
    bool running = false;
    {
        std::lock_guard<std::mutex> lock(g().mutex);
        g().natives.emplace_back(className, methods);
        running = g().state.load() == State::Running;
    }
    if (running) {
        if (JNIEnv* env = getEnv()) bindNatives(env, className, methods);
    }
}

void JniHelper::setClassPath(const std::string& classPath) {
    std::lock_guard<std::mutex> lock(g().mutex);
    g().classPath = classPath;
    g().classPathSet = true;
}

std::string JniHelper::classPath() {
    std::lock_guard<std::mutex> lock(g().mutex);
    return g().classPathSet ? g().classPath : defaultClassPath();
}

void JniHelper::addVmOption(const std::string& option) {
    std::lock_guard<std::mutex> lock(g().mutex);
    g().options.push_back(option);
}

void JniHelper::setVmOutputHook(std::function<void(const std::string&)> hook) {
    std::lock_guard<std::mutex> lock(g().mutex);
    if (g().state.load() == State::Running) return; // the JVM may be printing through the old one
    g().outputHook = std::move(hook);
}

void JniHelper::setWritableDir(const std::string& dir) {
    std::lock_guard<std::mutex> lock(g().mutex);
    g().writableDir = dir;
    g().writableDirSet = true;
}

void JniHelper::shutdown() {
    Globals& s = g();
    {
        std::unique_lock<std::mutex> lock(s.callbackMutex);
        s.closing = true;
        s.callbackIdle.wait(lock, [&] { return s.callbacksInFlight == 0; });
    }
    std::lock_guard<std::mutex> lock(s.mutex);
    const State state = s.state.load();
    if (state != State::Running) {
        s.state = State::Destroyed;
        return;
    }
    s.state = State::Destroyed;
    JavaVM* vm = s.vm;
    // Our own attachment goes first: DestroyJavaVM attaches the calling thread itself and waits only
    // for non-daemon threads, and every thread we attached is a daemon.
    if (t_attachment.vm == vm) {
        vm->DetachCurrentThread();
        t_attachment.vm = nullptr;
    }
    vm->DestroyJavaVM();
    s.vm = nullptr;
}

void JniHelper::postToMainThread(std::function<void()> work) {
    CallbackScope scope;
    if (!scope || !work) return;
    Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(work));
}

namespace {
// Scopes the current thread holds: one nested in an admitted scope is admitted too, so that a callback
// let in before shutdown began finishes its work whole.
thread_local int t_callbackDepth = 0;
} // namespace

JniHelper::CallbackScope::CallbackScope() {
    Globals& s = g();
    std::lock_guard<std::mutex> lock(s.callbackMutex);
    _admitted = t_callbackDepth > 0 || !s.closing;
    if (_admitted) {
        ++s.callbacksInFlight;
        ++t_callbackDepth;
    }
}

JniHelper::CallbackScope::~CallbackScope() {
    if (!_admitted) return;
    Globals& s = g();
    std::lock_guard<std::mutex> lock(s.callbackMutex);
    --t_callbackDepth;
    if (--s.callbacksInFlight == 0) s.callbackIdle.notify_all();
}

} // namespace eng
