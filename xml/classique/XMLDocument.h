// The libxml2 document behind one named document: parsing with the parser's
// messages collected, the text of the document (or of one node) in a chosen
// encoding, and the conversions of values between the language's 8-bit
// texts and the tree's UTF-8.
#pragma once
#include <libxml/tree.h>

#include <string>

class CXError;

class CXMLDocument {
public:
    CXMLDocument() = default;
    ~CXMLDocument() { Close(); }
    CXMLDocument(const CXMLDocument&) = delete;
    CXMLDocument& operator=(const CXMLDocument&) = delete;

    // Replaces the document by the parse of the bytes. No bytes: an empty
    // document declared "ISO-8859-1". Options bit 1 lets a text that is not
    // XML be read as HTML; bits 1 and 2 together read HTML only. bDTD loads
    // (and checks against) the document's DTD; no address is ever fetched.
    // bGardeCasse keeps what libxml2 built of a text that is not
    // well-formed. True when a document exists afterwards.
    // pszEncodage: the machine's encoding of a wide text, read in place of the
    // declaration's (null: as the text declares it); the document keeps the
    // encoding its declaration names.
    bool bOpenDecode(bool bDTD, bool bGardeCasse, const unsigned char* p, size_t n, unsigned nOptions,
                     const char* pszEncodage = nullptr);
    void Close();

    xmlDocPtr pGetDoc() const { return m_pDoc; }
    xmlNodePtr pGetRacine() const { return m_pDoc ? xmlDocGetRootElement(m_pDoc) : nullptr; }
    unsigned dwGetOptions() const { return m_nOptions; }
    // The parser's messages, separated by CR LF.
    const std::wstring& sGetErreurs() const { return m_sErreurs; }
    // The encoding the document declares (null without one).
    const char* pszEncodage() const {
        return m_pDoc && m_pDoc->encoding ? reinterpret_cast<const char*>(m_pDoc->encoding) : nullptr;
    }

    // The document's text (or the text of the document with pNoeud as its
    // root for the time of the dump) in the encoding (null: the document's
    // own). Options: 8 or 0x100000 indented, 2 no declaration. An attribute
    // node gives error 40006 and false.
    bool bGetContenu(std::string& sOut, unsigned nOptions, const char* pszEncodage, xmlNodePtr pNoeud,
                     CXError* pclErreur);

    // The encoding name of an encoding number (1 and unknown numbers: null).
    static const char* s_pszEncodageEnum2Texte(int n);
    // True for the Windows character sets whose 8-bit texts are not in the
    // document's encoding (far-east, Greek, Turkish, Vietnamese, Hebrew,
    // Arabic, Baltic, Cyrillic, Thai, Central European).
    static bool s_bTransformeUTF16(int nCharset);
    // The Windows character set of a code page (0 when none is known).
    static int s_nCharsetDeCodePage(unsigned nCodePage);

    // An 8-bit text of the language to UTF-8 (the ANSI path): from the code
    // page itself for the character sets above, a copy in code page 65001,
    // otherwise read in the document's declared encoding.
    bool bEncodeVersXML_Compat(const char* p, size_t n, unsigned nCodePage, std::string& sUTF8) const;
    // UTF-8 to the document's declared encoding.
    bool bDecodeXML_Compat(const char* pszUTF8, std::string& sOut) const;

    // UTF-8 to an encoding (null: the document's); 0 or -1 with libxml2's
    // generic error told why.
    static int xmlEncodeValeurDoc(xmlDocPtr pDoc, std::string& sOut, const char* pszEncodage, const char* pszUTF8);
    // An encoding to UTF-8 (null or UTF-8: copied as it is).
    static int xmlDecodeValeurDoc(xmlDocPtr pDoc, std::string& sOut, const char* pszEncodage, const char* p,
                                  size_t n);

    // Appends a parser message (the handlers' entry).
    void _AjouteErreur(const char* pszMessage);

private:
    xmlDocPtr m_pDoc = nullptr;
    std::wstring m_sErreurs;
    unsigned m_nOptions = 0;
};
