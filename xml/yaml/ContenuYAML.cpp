#include "xml/yaml/ContenuYAML.h"

#include <yaml-cpp/binary.h>

#include <cstdio>
#include <cstring>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstrConversion.h"
#include "base/text/STRLocale.h"
#include "base/values/Any.h"
#include "base/values/ParseNombre.h"
#include "xml/yaml/GenerateurYAML.h"
#include "xml/yaml/yamlFlexLexer.h"

namespace {

const char kTagBinaireYAML[] = "tag:yaml.org,2002:binary";
const char kPrefixeTagYAML[] = "tag:yaml.org,2002:";

// The standard type an explicit tag names ("str", "int" ...), or null.
const char* pszTypeTagYAML(const SNoeudYAML& clNoeud) {
    if (!clNoeud.bTagExplicite) return nullptr;
    if (clNoeud.sTag == "!") return "str";  // the non-specific tag: a string
    const size_t n = sizeof kPrefixeTagYAML - 1;
    if (clNoeud.sTag.compare(0, n, kPrefixeTagYAML) != 0) return nullptr;
    return clNoeud.sTag.c_str() + n;
}

CXYString<wchar_t> sDepuisUTF8YAML(const std::string& s) {
    if (s.empty()) return CXYString<wchar_t>();
    return UTF8_To_CWString(s.data(), static_cast<int>(s.size()));
}

void ChaineLargeYAML(CAny& clValeur, const wchar_t* p, int n) {
    clValeur.__SetType(ANYTYPE_KLDSTRW);
    clValeur.SetValueFromUNICODE(p, static_cast<TAILLEANY>(n) * static_cast<TAILLEANY>(sizeof(wchar_t)));
}

void ChaineUTF8YAML(CAny& clValeur, const std::string& s) {
    const CXYString<wchar_t> w = sDepuisUTF8YAML(s);
    ChaineLargeYAML(clValeur, w.pszGet(), w.nGetLength());
}

// The scalar's time when it is one: hh:mm:ss, optionally followed by one
// separator and one to three digits of the fraction. The nine digits of
// hours, minutes, seconds and milliseconds.
bool bTexteHeureYAML(const std::string& s, size_t nReconnu, wchar_t (&asz)[10]) {
    const size_t n = s.size();
    if (nReconnu != n) {
        // "10:20:30.5": the scanner takes only the first eight characters.
        if (nReconnu != 8 || n < 10 || n > 11 || s[8] != '.') return false;
        for (size_t i = 9; i < n; ++i) {
            if (s[i] < '0' || s[i] > '9') return false;
        }
    }
    static const int aPos[6] = {0, 1, 3, 4, 6, 7};
    for (int i = 0; i < 6; ++i) asz[i] = static_cast<unsigned char>(s[static_cast<size_t>(aPos[i])]);
    for (size_t i = 0; i < 3; ++i) asz[6 + i] = 9 + i < n ? static_cast<unsigned char>(s[9 + i]) : L'0';
    asz[9] = 0;
    return true;
}

}  // namespace

void CNomStandardPile::__vConstruitNomStandard() const {
    const int n = static_cast<int>(std::wcslen(m_pszNom));
    m_sNomStandard.clear();
    if (n > 0) {
        const int nTaille = STR_nMapStringEx(3, nullptr, 0, m_pszNom, n);
        if (nTaille > 0) {
            m_sNomStandard.resize(static_cast<size_t>(nTaille));
            const int k = STR_nMapStringEx(3, m_sNomStandard.data(), nTaille, m_pszNom, n);
            m_sNomStandard.resize(k > 0 && k <= nTaille ? static_cast<size_t>(k) : 0);
        }
        // Without the locale service the name stands for itself.
        if (m_sNomStandard.empty()) m_sNomStandard = m_pszNom;
    }
    m_pszNomStandard = m_sNomStandard.c_str();
}

void YAML_ValeurNulle(CAny& clValeur) {
    clValeur.__SetType(ANYTYPE_KLDSTRA);
    clValeur.SetNull();
}

// The first token of the scalar chooses the value. A scalar that the token
// does not cover entirely ("123abc", "true story", "0012") is a string: its
// text is kept whole rather than cut down to the token.
//
// An explicit tag decides instead: "!!str" and "!" give a string, "!!null"
// the null value, "!!bool", "!!int" and "!!float" their type when the text
// reads as one (else a string); other tags leave the scanner's choice. A quoted or block scalar with an empty text, or with only
// line breaks, is a string: only a plain empty scalar is null.
void YAML_ValeurScalaire(const SNoeudYAML& clNoeud, CAny& clValeur) {
    const std::string& s = clNoeud.sValeur;
    yamlFlexLexer clScanner(s.data(), s.data() + s.size());
    int nCode = clScanner.yylex();
    if (const char* pszType = pszTypeTagYAML(clNoeud)) {
        const std::string sType(pszType);
        if (sType == "null") {
            YAML_ValeurNulle(clValeur);
            return;
        }
        const bool bGarde = (sType == "bool" && (nCode == yamlFlexLexer::TOKEN_VRAI || nCode == yamlFlexLexer::TOKEN_FAUX)) ||
                            (sType == "int" && nCode == yamlFlexLexer::TOKEN_ENTIER) ||
                            (sType == "float" && (nCode == yamlFlexLexer::TOKEN_ENTIER || nCode == yamlFlexLexer::TOKEN_REEL ||
                                                  nCode == yamlFlexLexer::TOKEN_REEL_EXPOSANT));
        if (sType == "float" && nCode != yamlFlexLexer::TOKEN_AUTRE && bGarde) nCode = yamlFlexLexer::TOKEN_REEL_EXPOSANT;
        const bool bDecide = sType == "str" || sType == "bool" || sType == "int" || sType == "float";
        if (bDecide && !bGarde) nCode = yamlFlexLexer::TOKEN_AUTRE;
    }
    if (clNoeud.eStyle != SNoeudYAML::STYLE_SIMPLE && s.find_first_not_of("\r\n") == std::string::npos) {
        nCode = yamlFlexLexer::TOKEN_AUTRE;
    }
    const size_t nReconnu = static_cast<size_t>(clScanner.YYLeng());
    const bool bCouvre = nReconnu == s.size();
    switch (nCode) {
        case yamlFlexLexer::TOKEN_NULL:
            if (!bCouvre) break;
            YAML_ValeurNulle(clValeur);
            return;
        case yamlFlexLexer::TOKEN_VRAI:
        case yamlFlexLexer::TOKEN_FAUX: {
            if (!bCouvre) break;
            clValeur.__SetType(ANYTYPE_KLBOOL);
            const int32_t b = nCode == yamlFlexLexer::TOKEN_VRAI ? 1 : 0;
            clValeur.SetValue(&b);
            return;
        }
        case yamlFlexLexer::TOKEN_ENTIER:
        case yamlFlexLexer::TOKEN_REEL:
        case yamlFlexLexer::TOKEN_REEL_EXPOSANT: {
            if (!bCouvre) break;
            wchar_t aszCourt[64];
            std::wstring sLong;
            wchar_t* psz = aszCourt;
            if (nReconnu >= std::size(aszCourt)) {
                sLong.resize(nReconnu);
                psz = sLong.data();
            }
            for (size_t i = 0; i < nReconnu; ++i) psz[i] = static_cast<unsigned char>(s[i]);
            psz[nReconnu] = 0;
            if (nCode == yamlFlexLexer::TOKEN_ENTIER) {
                ParseEntier(clValeur, psz);
            } else if (nCode == yamlFlexLexer::TOKEN_REEL) {
                ParseReel(clValeur, psz);
            } else {
                ParseForceReel(clValeur, psz);
            }
            return;
        }
        case yamlFlexLexer::TOKEN_DATE: {
            if (!bCouvre) break;
            wchar_t asz[9];
            static const int aPos[8] = {0, 1, 2, 3, 5, 6, 8, 9};
            bool bZero = true;
            for (int i = 0; i < 8; ++i) {
                asz[i] = static_cast<unsigned char>(s[static_cast<size_t>(aPos[i])]);
                bZero = bZero && asz[i] == L'0';
            }
            asz[8] = 0;
            clValeur.__SetType(ANYTYPE_KLDATEW);
            clValeur.SetValueFromUNICODE(bZero ? L"" : asz);
            return;
        }
        case yamlFlexLexer::TOKEN_HEURE: {
            wchar_t asz[10];
            if (!bTexteHeureYAML(s, nReconnu, asz)) break;
            clValeur.__SetType(ANYTYPE_KLTIMEW);
            clValeur.SetValueFromUNICODE(asz);
            return;
        }
        case yamlFlexLexer::TOKEN_DATEHEURE:
            // The whole text, read by the language's conversion; a text it
            // does not read stays a string.
            ChaineUTF8YAML(clValeur, s);
            clValeur.__nCastTo(ANYTYPE_KLDATETIME, nullptr, 0);
            return;
        default:
            break;
    }
    if (clNoeud.sTag == kTagBinaireYAML) {
        // The library's decoder indexes its table with signed bytes: a byte
        // of 128 or more would read before the table. Such a text is no
        // Base64, and gives no bytes, as the decoder does for any other
        // character outside the alphabet.
        bool bASCII = true;
        for (const char c : s) bASCII = bASCII && static_cast<unsigned char>(c) < 0x80;
        const std::vector<unsigned char> tabOctets = bASCII ? YAML::DecodeBase64(s) : std::vector<unsigned char>();
        clValeur.__SetType(ANYTYPE_KLBIN);
        clValeur.SetValue(tabOctets.data(), static_cast<TAILLEANY>(tabOctets.size()));
        return;
    }
    ChaineUTF8YAML(clValeur, s);
}

namespace YAML {

void s_Parcourt(SNoeudYAML* pNoeud, IVisiteurYAML& clVisiteur) {
    if (!pNoeud || pNoeud->eType == SNoeudYAML::NOEUD_NULL) {
        CAny clValeur;
        YAML_ValeurNulle(clValeur);
        clVisiteur.veVisiteValeur(&clValeur);
        return;
    }
    switch (pNoeud->eType) {
        case SNoeudYAML::NOEUD_MAPPING: {
            CObjetYAML clObjet(pNoeud);
            clVisiteur.veVisiteObjet(&clObjet);
            return;
        }
        case SNoeudYAML::NOEUD_SEQUENCE: {
            CTableauYAML clTableau(pNoeud);
            clVisiteur.veVisiteTableau(&clTableau);
            return;
        }
        default: {
            CAny clValeur;
            YAML_ValeurScalaire(*pNoeud, clValeur);
            clVisiteur.veVisiteValeur(&clValeur);
            return;
        }
    }
}

namespace {

// A new presentation over a node's list, its entries taken over; null when
// the node has none.
IPresentationYAML* piPrendPresentation(YAML::detail::presentation* p) {
    return p ? new CPresentationYAML(*p) : nullptr;
}

}  // namespace

// ---- Factory ----

IElementYAML* CFactoryYAML::vpiAnalyse(const char* pszTexte, CXError* pclErreur) {
    SErreurYAML clErreur;
    std::unique_ptr<CDocumentYAML> pclDocument = YAML_pclLitDocument(pszTexte, &clErreur);
    if (!pclDocument) {
        if (pclErreur) {
            // The module's error, and the fault with its position for the
            // debug details.
            pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), kXML_ERR_YAML_INVALIDE);
            char szDetail[200];
            std::snprintf(szDetail, sizeof szDetail, "YAML: %.120s at line %d, column %d", clErreur.sMessage.c_str(),
                          clErreur.nLigne, clErreur.nColonne);
            wchar_t szLarge[200];
            size_t i = 0;
            for (; szDetail[i]; ++i) szLarge[i] = static_cast<unsigned char>(szDetail[i]);
            szLarge[i] = 0;
            pclErreur->AddDebugMessageNoFormat(szLarge);
        }
        return nullptr;
    }
    return new CContenuYAML(std::move(pclDocument));
}

IGenerateurYAML* CFactoryYAML::vpiConstruitGenerateur(CXError*) { return new CGenerateurYAML(); }

IPresentationYAML* CFactoryYAML::vpiConstruitPresentation() { return new CPresentationYAML(); }

// ---- Document ----

int CContenuYAML::veParcourt(IVisiteurYAML& clVisiteur) {
    s_Parcourt(pclGetRacine(), clVisiteur);
    return 1;
}

IPresentationYAML* CContenuYAML::vpiGetPresentationAvant() {
    SNoeudYAML* p = pclGetRacine();
    return p ? piPrendPresentation(p->pAvant) : nullptr;
}

IPresentationYAML* CContenuYAML::vpiGetPresentationApres() {
    SNoeudYAML* p = pclGetRacine();
    return p ? piPrendPresentation(p->pApres) : nullptr;
}

// ---- Members and elements ----

CMembreYAML::CMembreYAML(SNoeudYAML* pCle, SNoeudYAML* pValeur) : m_pCle(pCle), m_pValeur(pValeur) {
    if (pCle && pCle->eType == SNoeudYAML::NOEUD_SCALAIRE) m_sNom = sDepuisUTF8YAML(pCle->sValeur);
}

int CMembreYAML::veParcourt(IVisiteurYAML& clVisiteur) {
    s_Parcourt(m_pValeur, clVisiteur);
    return 1;
}

void CMembreYAML::vSetPointeurOpaque(void* p) {
    if (m_pValeur) m_pValeur->pOpaque = p;
}

IPresentationYAML* CMembreYAML::vpiGetPresentationAvant() {
    return m_pCle ? piPrendPresentation(m_pCle->pAvant) : nullptr;
}

IPresentationYAML* CMembreYAML::vpiGetPresentationApres() {
    return m_pValeur ? piPrendPresentation(m_pValeur->pApres) : nullptr;
}

// The key's "after" list joined with the value's "before" list.
IPresentationYAML* CMembreYAML::vpiGetPresentationInterne() {
    YAML::detail::presentation* pCle = m_pCle ? m_pCle->pApres : nullptr;
    YAML::detail::presentation* pValeur = m_pValeur ? m_pValeur->pAvant : nullptr;
    if (!pCle) return piPrendPresentation(pValeur);
    if (!pValeur) return piPrendPresentation(pCle);
    auto* pclResultat = new CPresentationYAML(*pCle);
    if (pclResultat->tabGetBlocs().empty()) {
        pclResultat->Release();
        return new CPresentationYAML(*pValeur);
    }
    std::vector<YAML::detail::presentation::bloc> tab = pclResultat->tabGetBlocs();
    pclResultat->Release();
    if (!pValeur->tabBlocs.empty()) {
        tab.push_back({YAML::detail::presentation::BLOC_RETOUR, std::string()});
        tab.insert(tab.end(), pValeur->tabBlocs.begin(), pValeur->tabBlocs.end());
    }
    return new CPresentationYAML(std::move(tab));
}

CXYString<wchar_t> CMembreYAML::vcszGetNomAlias() {
    return m_pValeur ? sDepuisUTF8YAML(m_pValeur->sAlias) : CXYString<wchar_t>();
}

CXYString<wchar_t> CMembreYAML::vcszGetTag() {
    return m_pValeur ? sDepuisUTF8YAML(m_pValeur->sTag) : CXYString<wchar_t>();
}

// ---- Views ----

int CObjetYAML::veParcourtMembre(IVisiteurYAML& clVisiteur) {
    if (!m_pNoeud) return 1;
    const size_t n = m_pNoeud->tabEnfants.size();
    for (size_t i = 0; i + 1 < n; i += 2) {
        CMembreYAML clMembre(m_pNoeud->tabEnfants[i], m_pNoeud->tabEnfants[i + 1]);
        CNomStandardPile clNom(clMembre.pszGetNom());
        clVisiteur.veVisiteMembre(clNom, &clMembre);
    }
    return 1;
}

IPresentationYAML* CObjetYAML::vpiGetPresentationAvant() {
    return m_pNoeud ? piPrendPresentation(m_pNoeud->pAvant) : nullptr;
}

IPresentationYAML* CObjetYAML::vpiGetPresentationApres() {
    return m_pNoeud ? piPrendPresentation(m_pNoeud->pApres) : nullptr;
}

int CTableauYAML::veParcourtElement(IVisiteurYAML& clVisiteur) {
    if (!m_pNoeud) return 1;
    for (size_t i = 0; i < m_pNoeud->tabEnfants.size(); ++i) {
        CMembreYAML clElement(nullptr, m_pNoeud->tabEnfants[i]);
        clVisiteur.veVisiteElement(&clElement);
    }
    return 1;
}

}  // namespace YAML

IFactoryYAML* piGetFactoryYAML() {
    static YAML::CFactoryYAML s_clFactory;
    return &s_clFactory;
}
