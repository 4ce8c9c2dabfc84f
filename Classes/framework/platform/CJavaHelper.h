// Calls static methods of one Java class of the application's Java part, one wrapper per signature.
#pragma once

#include <string>

/// Bound to one Java class by its slash-separated path. Every call looks the method up afresh; a class
/// or method that does not exist (or has another signature), or a Java exception, makes the call answer
/// false, 0, 0.0 or "" and do nothing else.
class CJavaHelper {
public:
    explicit CJavaHelper(const char* classPath);
    ~CJavaHelper();

    const std::string& getClassPath() const { return m_classPath; }

    void call_Java_Void_Void(std::string method);
    void call_Java_Void_Bool(std::string method, bool value);
    void call_Java_Void_Int(std::string method, int value);
    void call_Java_Void_String(std::string method, std::string text);
    void call_Java_Void_String2(std::string method, std::string text1, std::string text2);
    void call_Java_Void_String3(std::string method, std::string text1, std::string text2, std::string text3);
    void call_Java_Void_StringInt(std::string method, std::string text, int value);
    bool call_Java_Bool_Void(std::string method);
    bool call_Java_Bool_Int(std::string method, int value);
    bool call_Java_Bool_String(std::string method, std::string text);
    bool call_Java_Bool_String2(std::string method, std::string text1, std::string text2);
    std::string call_Java_String_Void(std::string method);
    std::string call_Java_String_String(std::string method, std::string text);
    int call_Java_Int_Void(std::string method);
    int call_Java_Int_String(std::string method, std::string text);
    int call_Java_Int_StringInt(std::string method, std::string text, int value);
    float call_Java_Float_Void(std::string method);
    float call_Java_Float_String(std::string method, std::string text);

private:
    std::string m_classPath;
};
