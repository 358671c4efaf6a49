// SAX parsing of an XML text held in memory: libxml2's SAX2 parser reports
// what it meets to a callback object of the caller, without building a
// tree. The XML manager offers it to other modules.
#pragma once

class CXError;
class ICallbackParsingXML;

class CParseurSAX {
public:
    // The callback is not owned: it must outlive the parse.
    explicit CParseurSAX(ICallbackParsingXML* piCallback) : m_piCallback(piCallback) {}
    virtual ~CParseurSAX() = default;

    // True when libxml2 found the text well-formed. Options bit 4
    // substitutes entities. The parse never reaches the network and loads
    // no external DTD or entity. The error object is not used.
    bool bParseMemoire(const unsigned char* pData, unsigned nTaille, unsigned nOptions, CXError* pclErreur);

    static constexpr unsigned kOPTION_ENTITES = 4;

private:
    ICallbackParsingXML* m_piCallback;

    friend struct CParseurSAXRappels;
};
