// The three sinks that receive a serialised document in one call: a file
// (written beside the target and renamed over it, so that a failed save
// leaves the old file whole), a binary string and a stream.
#pragma once
#include "base/abi/IDocumentXML.h"
#include "base/strings/KLBIN.h"

class IXStream;

template <typename T>
class CContenuXMLSortie;

// A file by its path.
template <>
class CContenuXMLSortie<const wchar_t*> final : public IDocumentXML::IContenuXMLSortie {
public:
    explicit CContenuXMLSortie(const wchar_t* pszChemin) : m_pszChemin(pszChemin) {}
    int dwGetVersion_IContenuXMLSortie() override { return 1; }
    // Writes a temporary file in the target's folder, then renames it over
    // the target; on failure the target is untouched and the error (level 2)
    // carries the system's reason.
    bool vbContenuXML(const unsigned char* pData, unsigned nTaille, CXError* pclErreur) override;

private:
    const wchar_t* m_pszChemin;
};

// A binary string.
template <>
class CContenuXMLSortie<CKLBIN> final : public IDocumentXML::IContenuXMLSortie {
public:
    explicit CContenuXMLSortie(CKLBIN* pclBinaire) : m_pclBinaire(pclBinaire) {}
    int dwGetVersion_IContenuXMLSortie() override { return 1; }
    bool vbContenuXML(const unsigned char* pData, unsigned nTaille, CXError* pclErreur) override;

private:
    CKLBIN* m_pclBinaire;
};

// A stream, written at its position.
template <>
class CContenuXMLSortie<IXStream> final : public IDocumentXML::IContenuXMLSortie {
public:
    explicit CContenuXMLSortie(IXStream* piFlux) : m_piFlux(piFlux) {}
    int dwGetVersion_IContenuXMLSortie() override { return 1; }
    bool vbContenuXML(const unsigned char* pData, unsigned nTaille, CXError* pclErreur) override;

private:
    IXStream* m_piFlux;
};
