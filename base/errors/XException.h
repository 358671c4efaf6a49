// CXException: an exception object carrying a code and a list of numbered
// messages whose texts come from the module's message factory
// (CErrorMessage). Failures of the modules' own logic are thrown as the
// module's error class (XError.h) and exhausted memory as std::bad_alloc;
// nothing in the system throws CXException, which exists so that a module
// can.
#pragma once
#include <cstdarg>
#include <cstdint>

#include "base/containers/SimpleArray.h"

// The message factory: one per module, created by its first initialisation
// (flag 1 and the module's handle) and destroyed by its last termination.
// A lookup writes the text of message nId into pszBuffer (nTaille wide
// characters with the terminator) and returns its length, 0 for none; this
// system's factory knows no text.
class CErrorMessage {
public:
    CErrorMessage(uint32_t nFlag, void* hModule) : m_nFlag(nFlag), m_hModule(hModule) {}
    virtual ~CErrorMessage();
    virtual int nGetMessage(unsigned int nId, wchar_t* pszBuffer, int nTaille);
    virtual int nKMLoadMessage(unsigned int nId, wchar_t* pszBuffer, int nTaille);

    uint32_t nGetFlag() const { return m_nFlag; }
    void* hGetModule() const { return m_hModule; }

private:
    uint32_t m_nFlag;
    void* m_hModule;
};

class CXException {
public:
    // Wide characters of the buffer the factory fills, and longest formatted
    // message (a longer one is cut to its first 515 characters).
    static constexpr int nTAILLE_TEXTE = 513;
    static constexpr int nLONGUEUR_MESSAGE_MAX = 515;

    // The code, and message nId formatted with the arguments.
    CXException(unsigned int nCode, int nId, ...);
    CXException(const CXException& e);
    CXException& operator=(const CXException&) = delete;
    virtual ~CXException();

    // Sets the code and adds message nId.
    void Init(unsigned int nCode, int nId, va_list* pArgs);
    // Adds message nId: the factory's text for it (empty when it has none)
    // formatted printf-style (wide conventions) with the arguments (taken as
    // it stands with a null argument list). Throws
    // std::bad_alloc when memory runs out, keeping the messages added before.
    void AddMessage(int nId, ...);
    void AddMessage(int nId, va_list* pArgs);

    unsigned int nGetCode() const { return m_nCode; }
    uint32_t nGetNbMessage() const { return m_tabMessage.nGetNbItems(); }
    uint32_t nGetNbAlloue() const { return m_tabMessage.nGetNbAlloue(); }
    // The id of message nIndex, 0 when nIndex is not below the count.
    int nGetErrorID(unsigned int nIndex) const;
    // The text of message nIndex, null when nIndex is not below the count.
    const wchar_t* pszGetMessage(unsigned int nIndex) const;

    // The module's single factory, null outside the module's life.
    static CErrorMessage* mg_pclMessageFactory;

private:
    struct STMessage;
    // The message array: pointers to records; when full, the capacity
    // becomes count + 1 + (count + 1) / 2.
    class CTableauMessage : public __CSimpleArray {
    public:
        CTableauMessage() : __CSimpleArray(sizeof(void*), 0) {}
        void xAjoute(STMessage* p);
        STMessage* pGet(uint32_t i) const { return i < m_nNbItems ? static_cast<STMessage**>(m_pItems)[i] : nullptr; }
    };

    void _LibereMessages();
    // Appends a message with a copy of pszTexte; throws std::bad_alloc,
    // leaving the array as it was, when memory runs out.
    void _xAjouteTexte(int nId, const wchar_t* pszTexte);

    uint32_t m_nCode = 0;
    CTableauMessage m_tabMessage;
};
