#include "connectors/salesforce/SFObject.h"

#include <string>
#include <vector>

#include "base/abi/INamespaceXML.h"
#include "base/abi/INiveauPile.h"
#include "base/abi/INoeudXML.h"
#include "base/strings/NomStandard.h"
#include "base/strings/kldstrConversion.h"
#include "base/values/Any.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/salesforce/AccesSalesforce.h"

namespace {

constexpr unsigned kERR_MEMBRE = 600046;
constexpr const char* kpszID = "sf:Id";
constexpr const char* kpszA_NULL = "sf:fieldsToNull";

std::string sPrefixe(INoeudXML* pi) {
    std::string s;
    if (INamespaceXML* piNs = pi->piGetNamespace()) {
        if (const char* psz = piNs->pszGetNom()) s = psz;
        piNs->ReleaseRef();
    }
    return s;
}

// The member name as 8-bit (UTF-8) text; empty when the name has none.
std::string sNomMembre(const CNomStandard* pclNom) {
    const wchar_t* psz = pclNom ? pclNom->pszGetNom() : nullptr;
    if (!psz || !*psz) return std::string();
    const CXYString<char> s = PCWSTR_To_UTF8(psz);
    return s.pszGet() ? std::string(s.pszGet()) : std::string();
}

void ErreurMembre(CXError* pclErreur, const std::string& sNom) {
    if (!pclErreur) return;
    const CXYString<wchar_t> s = UTF8_To_CWString(sNom.c_str());
    pclErreur->SetUserError(&gstMyModuleInfo60, kERR_MEMBRE, s.pszGet() ? s.pszGet() : L"");
}

XmlObject::Texte* pclTexte(CXmlObject* pcl) {
    if (!pcl) return nullptr;
    CVisiteur clVisiteur;
    pcl->vAccepte(&clVisiteur);
    return static_cast<XmlObject::Texte*>(clVisiteur.m_tabSlots[CVisiteur::eSLOT_TEXTE]);
}

}  // namespace

namespace {

// The XML 1.0 name characters, the colon left out (a member is one local
// name).
bool bDebutNom(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}
bool bSuiteNom(char32_t c) {
    return bDebutNom(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// The next code point of UTF-8 text; false on a sequence that is not
// well-formed (overlong, surrogate, truncated, past U+10FFFF).
bool bLitUTF8(const unsigned char*& p, char32_t& c) {
    const unsigned char b = *p++;
    int n = 0;
    if (b < 0x80) {
        c = b;
        return true;
    }
    if ((b & 0xE0) == 0xC0) c = b & 0x1F, n = 1;
    else if ((b & 0xF0) == 0xE0) c = b & 0x0F, n = 2;
    else if ((b & 0xF8) == 0xF0) c = b & 0x07, n = 3;
    else return false;
    for (int i = 0; i < n; ++i, ++p) {
        if ((*p & 0xC0) != 0x80) return false;
        c = (c << 6) | (*p & 0x3F);
    }
    static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    return c >= kMin[n] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

}  // namespace

bool CSFObject::s_bNomMembreValide(const char* pszNom) {
    if (!pszNom || !*pszNom) return false;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pszNom);
    for (bool bPremier = true; *p; bPremier = false) {
        char32_t c = 0;
        if (!bLitUTF8(p, c)) return false;
        if (!(bPremier ? bDebutNom(c) : bSuiteNom(c))) return false;
    }
    return true;
}

CXYString<wchar_t> CSFObject::GetFieldsToNull(CCtxInfo*, CXError*) { return AccesSalesforce::sLignes(this, kpszA_NULL); }

void CSFObject::SetFieldsToNull(CCtxInfo*, CXError*, CXYString<wchar_t> v) {
    AccesSalesforce::FixeLignes(this, kpszA_NULL, v);
}

void CSFObject::vInit(CXError& clErreur) {
    CXmlObjectAutonomeRacineSalesforce::vInit(clErreur);
    if (clErreur.bEstErreur()) return;
    INoeudXML* piNoeud = piGetNoeud();
    if (piNoeud && piNoeud->vpGetJeton()) {
        // The children by their handles: a member's text field is made from
        // the child's name and text, without an object for the child (it
        // finds the child again from this node when written).
        XmlObjectDetail::CErreurLecture clLecture;
        for (const void* pPrecedent = nullptr;;) {
            const char* pszPrefixe = nullptr;
            const char* pszNom = nullptr;
            const char* pszTexte = nullptr;
            const void* pFils = piNoeud->vpGetFilsElement(pPrecedent, &pszPrefixe, &pszNom, &pszTexte, nullptr);
            if (!pFils) break;
            pPrecedent = pFils;
            // Described children were read above; the others become text
            // fields under their local name, in document order.
            if (!pszNom || !*pszNom || _pclFindInDescription(pszPrefixe ? pszPrefixe : "", pszNom)) continue;
            if (CXmlObject* pcl = XmlObject::Texte::s_pclCreateDiffere(piNoeud, pFils, pszTexte, eTYPEPROP_ELEMENT,
                                                                       this, pszNom, clLecture.clGet()))
                _vAjoutePropriete(pszNom, pcl);
        }
    } else if (piNoeud) {
        // From child to next sibling (a child by position walks the list from
        // its start).
        for (INoeudXML* piFils = piNoeud->piGetFils(0); piFils;) {
            if (piFils->eGetType() == INoeudXML::eTYPE_ELEMENT) {
                const std::string sPre = sPrefixe(piFils);
                const char* psz = piFils->pszGetNom();
                const std::string sNom = psz ? psz : "";
                // Described children were read above; the others become
                // text fields under their local name, in document order.
                if (!sNom.empty() && !_pclFindInDescription(sPre.c_str(), sNom.c_str())) {
                    if (CXmlObject* pcl = XmlObject::Texte::s_pclCreate(piFils, eTYPEPROP_ELEMENT, this, sNom.c_str()))
                        _vAjoutePropriete(sNom.c_str(), pcl);
                }
            }
            INoeudXML* piSuivant = piFils->piGetFrereSuivant(-1, nullptr);
            piFils->ReleaseRef();
            piFils = piSuivant;
        }
    }
    // The service's answers carry the id twice: the first one is the record's.
    if (CXmlObjectListe* pclIds = pclGetListe(kpszID)) {
        while (pclIds->nGetNbElement() > 1) pclIds->Supprime(pclIds->nGetNbElement() - 1);
    }
}

CXmlObject* CSFObject::_vpclAjouteNouveau(const char* pszNom) {
    if (const stXmlPropriete* pst = _pclFindInDescription(nullptr, pszNom)) {
        if (!pst->pfnCreation) return nullptr;
        CXmlObject* pcl = pst->pfnCreation(nullptr, pst->eType, this, pst->pszNom);
        if (pcl) _vAjoutePropriete(pst->pszNom, pcl);
        return pcl;
    }
    if (!s_bNomMembreValide(pszNom)) return nullptr;
    CXmlObject* pcl = XmlObject::Texte::s_pclCreate(nullptr, eTYPEPROP_ELEMENT, this, pszNom);
    if (pcl) _vAjoutePropriete(pszNom, pcl);
    return pcl;
}

// ---- Value interface ----

unsigned CSFObject::veGetValeurPile(const CNomStandard* pclNom, INiveauPile* piNiveau, int, CCtxInfo*,
                                    CXError* pclErreur) {
    CAny clValeur;
    const unsigned e = veGetValeurAny(pclNom, &clValeur, 0, nullptr, pclErreur);
    if (e != eVALEUR_OK) return e;
    if (!piNiveau) return eVALEUR_ECHEC;
    piNiveau->vEmpileAny(clValeur);
    return eVALEUR_OK;
}

unsigned CSFObject::veGetValeurAny(const CNomStandard* pclNom, CAny* pclValeur, int, CCtxInfo*, CXError* pclErreur) {
    const std::string sNom = sNomMembre(pclNom);
    CXmlObject* pcl = sNom.empty() ? nullptr : pclGetPropriete(sNom.c_str(), 0);
    if (!pcl) {
        ErreurMembre(pclErreur, sNom);
        return eVALEUR_ECHEC;
    }
    CXYString<wchar_t> s;
    CXErrorModule clBrouillon;
    if (!pcl->vbGet(s, clBrouillon) || !s.pszGet()) s = CXYString<wchar_t>(L"");
    if (pclValeur) pclValeur->SetPSTRX(s.pszGet());
    return eVALEUR_OK;
}

XmlObject::Texte* CSFObject::_pclChampEcrit(const CNomStandard* pclNom, CXError* pclErreur, bool* pbCree) {
    const std::string sNom = sNomMembre(pclNom);
    if (pbCree) *pbCree = !pclGetPropriete(sNom.c_str(), 0);
    // A name that is not an XML name would become markup of its own in the
    // next envelope: refused as a member that cannot exist.
    if (!_pclFindInDescription(nullptr, sNom.c_str()) && !s_bNomMembreValide(sNom.c_str())) {
        ErreurMembre(pclErreur, sNom);
        return nullptr;
    }
    CXmlObject* pcl = pclGetCreatePropriete(sNom.c_str(), 0);
    XmlObject::Texte* pclT = pclTexte(pcl);
    if (!pclT) ErreurMembre(pclErreur, sNom);
    return pclT;
}

unsigned CSFObject::veSetValeurPile(const CNomStandard* pclNom, INiveauPile* piNiveau, int, CCtxInfo*,
                                    CXError* pclErreur) {
    bool bCree = false;
    XmlObject::Texte* pcl = _pclChampEcrit(pclNom, pclErreur, &bCree);
    if (!pcl) return eVALEUR_ECHEC;
    CAny clValeur;
    if (!piNiveau || !piNiveau->vbDonneAny(clValeur)) {
        // A field created here without a value stays unset and is not written.
        if (bCree) pcl->m_bAValeur = 0;
        return eVALEUR_ECHEC;
    }
    CXYString<wchar_t> s;
    if (clValeur.__nFillString(s, nullptr) >= 100) return eVALEUR_ECHEC;
    CXErrorModule clBrouillon;
    pcl->vbSet(s.pszGet() ? s.pszGet() : L"", clBrouillon);
    return eVALEUR_OK;
}

unsigned CSFObject::veSetValeurAny(const CNomStandard* pclNom, const CAny* pclValeur, int, CCtxInfo*,
                                   CXError* pclErreur) {
    if (!pclValeur || pclValeur->nGetTypeCode() == 0) return eVALEUR_OK;
    XmlObject::Texte* pcl = _pclChampEcrit(pclNom, pclErreur);
    if (!pcl) return eVALEUR_ECHEC;
    CXYString<wchar_t> s;
    if (pclValeur->__nFillString(s, nullptr) >= 100) return eVALEUR_ECHEC;
    pcl->m_Valeur = s.pszGet() ? s : CXYString<wchar_t>(L"");
    pcl->m_bAValeur = 1;
    return eVALEUR_OK;
}

unsigned CSFObject::vePossedeValeur(int* pn, CCtxInfo*, CXError*) {
    if (pn) *pn = mapGetProprietes().bEstVide() ? 0 : 1;
    return eVALEUR_OK;
}

unsigned CSFObject::veParcourtValeur(IVisiteurValeur* piVisiteur, CCtxInfo*, CXError*) {
    if (!piVisiteur) return eVALEUR_OK;
    // A copy of the table: a visitor that changes the record cannot upset the walk.
    const std::vector<CXmlObjectListe*> tab = mapGetProprietes().tabListes();
    for (CXmlObjectListe* pclListe : tab) {
        const CXYString<wchar_t> sNom = UTF8_To_CWString(pclListe->pszGetNom());
        for (int i = 0; i < pclListe->nGetNbElement(); ++i) {
            CXmlObject* pcl = pclListe->pclGetElement(i);
            if (!pcl || pcl->vpclGetXmlObjectMulti()) continue;
            CXYString<wchar_t> s;
            CXErrorModule clBrouillon;
            if (!pcl->vbGet(s, clBrouillon)) continue;
            CAny clValeur;
            clValeur.SetPSTRX(s.pszGet() ? s.pszGet() : L"");
            piVisiteur->vnValeur(sNom.pszGet() ? sNom.pszGet() : L"", clValeur);
        }
    }
    return eVALEUR_OK;
}
