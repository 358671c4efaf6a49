/*
 * Moves RSS feeds between their sources and XML text. Loading fetches the content, reports a file
 * or address to the resource collector, parses the content into a document and binds a new feed to
 * the root element; a failure yields an empty feed and a non-fatal error. Saving and display both
 * go through bRSSVersBuffer, which builds a temporary document from the feed and serialises it
 * into memory. That function takes an encoding number already normalised by eGetEncodageKL2Enum,
 * which bSauve and Affiche call first.
 */
#include "xml/rss/RSSFonctions.h"

#include <string>

#include "base/abi/INoeudXML.h"
#include "base/abi/ISortieDocument.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "xml/contenu/ContenuInitialise.h"
#include "xml/document/ContenuXMLSortie.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/rss/RSSFlux.h"

namespace rss {


namespace {

// Indexed by encoding number: the two null entries put UTF-8 at 2 and ISO-8859-15 at 23. A change
// of length must be matched by the bounds in eGetEncodageKL2Enum and pszEncodage.
const char* const gtabEncodages[] = {
    nullptr,      nullptr,      "UTF-8",       "UTF-16",      "UCS-2",       "UCS-4",      "ISO-8859-1",
    "ISO-8859-2", "ISO-8859-3", "ISO-8859-4",  "ISO-8859-5",  "ISO-8859-6",  "ISO-8859-7", "ISO-8859-8",
    "ISO-8859-9", "ISO-2022-JP", "SHIFT_JIS",  "EUC-JP",      "ISO-8859-10", "ISO-8859-11", "ISO-8859-12",
    "ISO-8859-13", "ISO-8859-14", "ISO-8859-15"};

constexpr unsigned kERREUR_XML_ILLISIBLE = 40002;

// With no node behind it, this feed makes bRSSVersBuffer take the branch that creates a root.
CRSSFlux* pclFluxVide() { return new CRSSFlux(nullptr, eTYPEPROP_ELEMENT, nullptr, "rss"); }

// The level is set after the copy, so that it replaces the one the source carried.
void Echec(CXError* pclErreur, const CXError& clSource) {
    if (!pclErreur) return;
    pclErreur->Copy(clSource);
    pclErreur->SetErrorLevel(ERRORLEVEL_NONFATALE);
}

// Raised for empty content, for a failed parse and for a root that is missing or not an element.
void EchecXML(CXError* pclErreur) {
    if (!pclErreur) return;
    pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), kERREUR_XML_ILLISIBLE);
    pclErreur->SetErrorLevel(ERRORLEVEL_NONFATALE);
}

}  // namespace

int eGetEncodageKL2Enum(int nEncodage) { return nEncodage >= 2 && nEncodage <= 23 && nEncodage != 5 ? nEncodage : 2; }

// Accepts 5 and names it UCS-4, although eGetEncodageKL2Enum turns 5 into 2.
const char* pszEncodage(int nEncodage) {
    return nEncodage >= 2 && nEncodage <= 23 ? gtabEncodages[nEncodage] : nullptr;
}

CRSSFlux* pclInitialise(const STManipAUB& stSource, int nOrigine, IVM* piVM, CXError* pclErreur) {
    (void)piVM;
    CContenuInitialise clSource;
    CAny clContenu;
    const auto eOrigine = static_cast<IContenuInitialise::eORIGINE>(nOrigine);
    if (!clSource.bChargeMemoireHorsKVL(stSource, eOrigine, CInformationDLL::ms_piLibShop, clContenu)) {
        Echec(pclErreur, clSource.vrclGetErreur());
        return pclFluxVide();
    }
    // The effective origin, not the one asked for, decides whether a file or an address is
    // reported. The report precedes parsing, so a source that loads but is not readable XML is
    // reported too.
    const int eEffective = clSource.eGetOrigineEffective(stSource, eOrigine);
    if ((eEffective == IContenuInitialise::eORIGINE_FICHIER || eEffective == IContenuInitialise::eORIGINE_URL) &&
        CInformationDLL::ms_piCollecteurTopo) {
        const CXYString<wchar_t> sSource = CContenuInitialise::s_sTexteValeur(stSource);
        static_cast<ICollecteurRessources*>(CInformationDLL::ms_piCollecteurTopo)
            ->vSignaleRessource(0,
                                eEffective == IContenuInitialise::eORIGINE_FICHIER
                                    ? ICollecteurRessources::eRESSOURCE_FICHIER
                                    : ICollecteurRessources::eRESSOURCE_ADRESSE,
                                sSource.pszGet());
    }
    STManipAUB st{};
    clContenu.nGetManipAUB(&st);
    unsigned long nTaille = 0;
    const unsigned char* pData = st.pbyGetContenuUtile(nTaille);
    // A Unicode string holds 4-byte little-endian characters; an 8-bit text
    // or a buffer is read in the encoding the document declares.
    const int nType = clContenu.wGetType() & 0xFF;
    const bool bLarge = nType == 16 || nType == 110;
    auto* pclDoc = new CXMLDocumentMosa();
    // Empty content is refused before the parser is called.
    if (nTaille == 0 || !pData ||
        !pclDoc->bOuvreContenu(pData, static_cast<unsigned>(nTaille), nullptr, nullptr, nullptr, 0,
                               bLarge ? "UTF32LE" : nullptr)) {
        pclDoc->vRelease();
        EchecXML(pclErreur);
        return pclFluxVide();
    }
    INoeudXML* piRacine = pclDoc->piGetRacine(0);
    CRSSFlux* pclFlux = nullptr;
    if (piRacine && piRacine->eGetType() == INoeudXML::eTYPE_ELEMENT) {
        pclFlux = new CRSSFlux(piRacine, eTYPEPROP_ELEMENT, nullptr, "rss");
        CXErrorModule clLocale;
        // What vInit reports stays in clLocale, so it does not turn a loaded feed into a failed
        // one.
        pclFlux->vInit(clLocale);
    }
    // The local references go after the feed is built, so the root is held throughout its
    // construction and vInit.
    if (piRacine) piRacine->ReleaseRef();
    pclDoc->vRelease();
    if (!pclFlux) {
        EchecXML(pclErreur);
        return pclFluxVide();
    }
    return pclFlux;
}

bool bRSSVersBuffer(CRSSFlux* pclFlux, int nEncodage, CKLBIN& clSortie, CXError* pclErreur) {
    if (!pclFlux) return false;
    CXErrorModule clLocale;
    CXError& clErreur = pclErreur ? *pclErreur : clLocale;
    auto* pclDoc = new CXMLDocumentMosa();
    if (INoeudXML* piNoeud = pclFlux->piGetNoeud()) {
        // The extra reference holds the node while its changes are applied and it is added to the
        // new document. Applying comes first, or the text would show the old values.
        piNoeud->AddRef();
        CXErrorModule clApplique;
        pclFlux->vbApplyToXml(clApplique);
        const bool bOK = !clApplique.bEstErreur() && pclDoc->vbAjouteRacine(piNoeud, nullptr);
        piNoeud->ReleaseRef();
        if (!bOK) {
            if (clApplique.bEstErreur()) clErreur.Copy(clApplique);
            pclDoc->vRelease();
            return false;
        }
    } else {
        INoeudXML* piRacine = nullptr;
        bool bOK = pclDoc->bAjouteRacine("rss", &piRacine) && piRacine;
        if (bOK) bOK = pclFlux->vbCreateXml(piRacine, 1, clErreur);
        if (piRacine) piRacine->ReleaseRef();
        if (!bOK) {
            pclDoc->vRelease();
            return false;
        }
    }
    // Must precede the serialisation below. A number without a name leaves the document's encoding
    // as it is.
    if (const char* psz = pszEncodage(nEncodage)) pclDoc->_SetEncodage(psz);
    CContenuXMLSortie<CKLBIN> clAdaptateur(&clSortie);
    const bool b = pclDoc->vbGetContenuXML_ISortie(&clAdaptateur, 0, &clErreur);
    pclDoc->vRelease();
    return b;
}

bool bSauve(CRSSFlux* pclFlux, const wchar_t* pszChemin, int nEncodage, CXError* pclErreur) {
    CKLBIN clTexte;
    // A feed that cannot be written leaves the file as it was.
    if (!bRSSVersBuffer(pclFlux, eGetEncodageKL2Enum(nEncodage), clTexte, pclErreur)) {
        if (pclErreur && !pclErreur->bEstErreur()) pclErreur->SetErrorLevel(ERRORLEVEL_NONFATALE);
        return false;
    }
    CXErrorModule clLocale;
    // pcl is not null from here on, so the level can be set on failure even when the caller wants
    // no error.
    CXError* pcl = pclErreur ? pclErreur : &clLocale;
    CContenuXMLSortie<const wchar_t*> clFichier(pszChemin);
    if (clFichier.vbContenuXML(clTexte.pGetData(), static_cast<unsigned>(clTexte.nGetSize()), pcl)) return true;
    pcl->SetErrorLevel(ERRORLEVEL_NONFATALE);
    return false;
}

void Affiche(CRSSFlux* pclFlux, int nEncodage, IVM* piVM, CXError* pclErreur) {
    nEncodage = eGetEncodageKL2Enum(nEncodage);
    CKLBIN clTexte;
    bRSSVersBuffer(pclFlux, nEncodage, clTexte, pclErreur);
    if (!piVM) return;
    // The query returns the interface as an integer, hence the cast; 0 means that there is no
    // output and nothing is sent.
    auto* piSortie = reinterpret_cast<ISortieDocument*>(piVM->nGetInfo(14, 0, piVM));
    if (!piSortie) return;
    CAny clValeur;
    clValeur.__SetType(ANYTYPE_KLBIN);
    clValeur.SetValue(&clTexte);
    CXYString<wchar_t> sEncodage;
    // psz is not null, since nEncodage was normalised to a number that has a name.
    const char* psz = pszEncodage(nEncodage);
    sEncodage.nAffecteUTF8(psz, -1, 65001);
    piSortie->vbEnvoieDocument(&clValeur, L"application/xml", sEncodage.pszGet(), 0, pclErreur);
}

}  // namespace rss
