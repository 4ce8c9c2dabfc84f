// Holder of a lazily created, explicitly destroyed single instance of a class.
#pragma once

template <typename T> class CSingleton {
public:
    /// Created on first use.
    static T* getInstance() {
        if (!s_instance) s_instance = new T();
        return s_instance;
    }
    /// The instance if one exists, without creating it.
    static T* peekInstance() { return s_instance; }
    static void destroyInstance() {
        delete s_instance;
        s_instance = nullptr;
    }

private:
    static inline T* s_instance = nullptr;
};
