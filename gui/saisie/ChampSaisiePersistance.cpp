// The value an edit control keeps between runs under its configuration key:
// its value, or for a text password its text ciphered with the module's own
// cipher and written in the module's Base64; today's date for a date that
// asks for it; the edit's part of the configuration check sum; the size the
// user gave to the input-history drop-down list ("TailleDD").
//
// The password form only hides the text from a casual reader of the user's
// configuration: the cipher is home-made and keyed by a password every
// installation of the module shares unless it sets its own.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "base/codecs/Crypt.h"
#include "base/codecs/EncodeBase.h"
#include "base/dates/DateTimeBase.h"
#include "base/text/CodePage.h"
#include "base/values/Any.h"
#include "base/values/AnyCalc.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {
namespace persistance_saisie {

constexpr const wchar_t* PERSIST_TAILLEDD = L"TailleDD";
constexpr const wchar_t* MOT_DE_PASSE_DEFAUT = L"Mirk Tolp Quasem 71 08 913";
// The automatic feature of the input history.
constexpr int FAA_HISTORIQUE_SAISIE = 31939;
// Groups of four characters per line: a kept form is one line.
constexpr int GROUPES_SANS_SAUT = INT_MAX;

std::wstring& sMotDePasse() {
    static std::wstring s(MOT_DE_PASSE_DEFAUT);
    return s;
}

// Wipes a buffer that held a clear text before it is freed.
void Efface(void* p, size_t n) {
    volatile unsigned char* pby = static_cast<volatile unsigned char*>(p);
    while (n--) *pby++ = 0;
}

struct CCleEfface {
    uint8_t aby[16] = {};
    ~CCleEfface() { Efface(aby, sizeof aby); }
};

void DeriveCle(uint8_t abyCle[16]) {
    CCryptHomeMade clCrypt;
    clCrypt.BuildCryptKey(abyCle, sMotDePasse().c_str());
}

// A whole decimal number (spaces around it allowed) as an int; false for
// anything else or an empty part.
bool bLitEntier(const std::wstring& s, int* pn) {
    const wchar_t* psz = s.c_str();
    while (*psz == L' ' || *psz == L'\t') ++psz;
    if (!*psz) return false;
    wchar_t* pszFin = nullptr;
    errno = 0;
    const long n = std::wcstol(psz, &pszFin, 10);
    if (errno == ERANGE || pszFin == psz || n < INT_MIN || n > INT_MAX) return false;
    while (*pszFin == L' ' || *pszFin == L'\t') ++pszFin;
    if (*pszFin) return false;
    *pn = static_cast<int>(n);
    return true;
}

bool bEstTypeTexte(uint8_t nType) {
    switch (nType) {
        case ANYTYPE_KLDSTRW:
        case ANYTYPE_KLPSTRA:
        case ANYTYPE_KLDSTRA:
        case ANYTYPE_KLPSTRW:
        case ANYTYPE_KLDSTRW_148:
            return true;
        default:
            return false;
    }
}

// A character that a wide text may hold.
bool bCaractereValide(wchar_t c) {
    const auto n = static_cast<uint32_t>(c);
    return n != 0 && n <= 0x10FFFF && (n < 0xD800 || n > 0xDFFF);
}

}  // namespace persistance_saisie
}  // namespace

namespace ps = persistance_saisie;

// ---------------------------------------------------------------------------
// The persistence password and the kept form of a password text

void CSaisie::s_SetMotDePassePersistance(const wchar_t* pszMotDePasse) {
    std::wstring& s = ps::sMotDePasse();
    if (!s.empty()) ps::Efface(s.data(), s.size() * sizeof(wchar_t));
    s.assign(pszMotDePasse && *pszMotDePasse ? pszMotDePasse : ps::MOT_DE_PASSE_DEFAUT);
}

const wchar_t* CSaisie::s_pszGetMotDePassePersistance() { return ps::sMotDePasse().c_str(); }

void CSaisie::s_ChiffreTextePersistance(const wchar_t* pszTexte, bool bAnsi, unsigned nCodePage, CTString* psSortie) {
    if (!pszTexte) pszTexte = L"";
    const int nCaracteres = static_cast<int>(std::wcslen(pszTexte));
    std::vector<uint8_t> tabOctets;
    if (bAnsi) {
        const int n =
            nCaracteres ? WideCharToMultiByte(nCodePage, 0, pszTexte, nCaracteres, nullptr, 0, nullptr, nullptr) : 0;
        tabOctets.resize(static_cast<size_t>(n > 0 ? n : 0));
        if (n > 0)
            WideCharToMultiByte(nCodePage, 0, pszTexte, nCaracteres, reinterpret_cast<char*>(tabOctets.data()), n,
                                nullptr, nullptr);
    } else {
        tabOctets.resize(static_cast<size_t>(nCaracteres) * sizeof(wchar_t));
        if (nCaracteres) std::memcpy(tabOctets.data(), pszTexte, tabOctets.size());
    }
    ps::CCleEfface clCle;
    ps::DeriveCle(clCle.aby);
    CCryptHomeMade clCrypt;
    const int nOctets = static_cast<int>(tabOctets.size());
    if (nOctets) clCrypt.Crypt(tabOctets.data(), nOctets, clCle.aby);
    wchar_t* pszForme = nullptr;
    CEncodeBase64ZTA clBase64;
    clBase64.nEncodeEtAlloue(tabOctets.data(), nOctets, ps::GROUPES_SANS_SAUT, &pszForme);
    psSortie->Set(pszForme ? pszForme : L"");
    std::free(pszForme);
}

bool CSaisie::s_bDechiffreTextePersistance(const wchar_t* pszForme, bool bAnsi, unsigned nCodePage, CTString* psTexte) {
    if (!pszForme) return false;
    // The module's Base64 decodes any text; only a text that its own encoding
    // gives back unchanged is a kept form.
    CEncodeBase64ZTA clBase64;
    uint8_t* pbyOctets = nullptr;
    const int nOctets = clBase64.nDecodeEtAlloue(pszForme, &pbyOctets);
    wchar_t* pszRelu = nullptr;
    clBase64.nEncodeEtAlloue(pbyOctets, nOctets, ps::GROUPES_SANS_SAUT, &pszRelu);
    const bool bForme = pszRelu && std::wcscmp(pszRelu, pszForme) == 0;
    std::free(pszRelu);
    if (!bForme || (!bAnsi && nOctets % static_cast<int>(sizeof(wchar_t)) != 0)) {
        std::free(pbyOctets);
        return false;
    }
    ps::CCleEfface clCle;
    ps::DeriveCle(clCle.aby);
    CCryptHomeMade clCrypt;
    if (nOctets) clCrypt.Uncrypt(pbyOctets, nOctets, clCle.aby);
    bool bOk = true;
    std::wstring sTexte;
    if (bAnsi) {
        const char* psz = reinterpret_cast<const char*>(pbyOctets);
        const int n = nOctets ? MultiByteToWideChar(nCodePage, 0, psz, nOctets, nullptr, 0) : 0;
        if (n > 0) {
            sTexte.resize(static_cast<size_t>(n));
            MultiByteToWideChar(nCodePage, 0, psz, nOctets, sTexte.data(), n);
        }
        // Only bytes that are a text of the code page, each character of it
        // written back as the same bytes, are a text this control kept (a
        // byte 0 would cut it).
        bOk = std::memchr(pbyOctets, 0, static_cast<size_t>(nOctets)) == nullptr && (nOctets == 0 || n > 0);
        if (bOk && n > 0) {
            std::vector<char> tabRelu(static_cast<size_t>(nOctets) + 1);
            int nUtilise = 0;
            const int nRelu = WideCharToMultiByte(nCodePage, 0, sTexte.c_str(), n, tabRelu.data(),
                                                  static_cast<int>(tabRelu.size()), nullptr, &nUtilise);
            bOk = !nUtilise && nRelu == nOctets && std::memcmp(tabRelu.data(), psz, static_cast<size_t>(nOctets)) == 0;
            ps::Efface(tabRelu.data(), tabRelu.size());
        }
    } else {
        sTexte.resize(static_cast<size_t>(nOctets) / sizeof(wchar_t));
        if (nOctets) std::memcpy(sTexte.data(), pbyOctets, static_cast<size_t>(nOctets));
        for (wchar_t c : sTexte) bOk = bOk && ps::bCaractereValide(c);
    }
    ps::Efface(pbyOctets, static_cast<size_t>(nOctets));
    std::free(pbyOctets);
    if (bOk) psTexte->Set(sTexte.c_str());
    if (!sTexte.empty()) ps::Efface(sTexte.data(), sTexte.size() * sizeof(wchar_t));
    return bOk;
}

bool CSaisie::s_bLitTailleDD(const wchar_t* psz, int* pnLargeur, int* pnHauteur) {
    if (!psz) return false;
    const std::wstring s(psz);
    const size_t nVirgule = s.find(L',');
    if (nVirgule == std::wstring::npos) return false;
    size_t nFin = s.find(L',', nVirgule + 1);
    if (nFin == std::wstring::npos) nFin = s.size();
    int nLargeur = 0, nHauteur = 0;
    if (!ps::bLitEntier(s.substr(0, nVirgule), &nLargeur) ||
        !ps::bLitEntier(s.substr(nVirgule + 1, nFin - nVirgule - 1), &nHauteur) || nLargeur <= 0 || nHauteur <= 0)
        return false;
    *pnLargeur = nLargeur;
    *pnHauteur = nHauteur;
    return true;
}

// ---------------------------------------------------------------------------
// The value

void CSaisie::_vGetValeurPourPersistance(CAny* pclValeur) {
    if (!bPassword()) {
        GetValeur(pclValeur);
        return;
    }
    CTString sTexte, sForme;
    GetTextAffiche(&sTexte);
    s_ChiffreTextePersistance(sTexte.pszGet(), bCompatAnsi(), dwGetCodePage(), &sForme);
    SetCAnyTexte(pclValeur, sForme.pszGet());
}

void CSaisie::_vSetValeurPourPersistance(const CAny& clValeur) {
    if (m_eTypeSaisie == TYPESAISIE_DATE && nGetMemoriserLaValeur() == 2) {
        wchar_t szDate[9] = {};
        CDateTimeBase::InitDateCourante(szDate, 8);
        CAny clDate;
        SetCAnyTexte(&clDate, szDate);
        _SetValeurInternal(clDate);
        return;
    }
    if (bPassword()) {
        // A value that is no text, or a text that is no kept form, leaves
        // the control as it was.
        if (!ps::bEstTypeTexte(clValeur.nGetTypeCode())) return;
        CAny clTravail;
        int nOk = 0;
        const wchar_t* pszForme = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
        CTString sTexte;
        if (!s_bDechiffreTextePersistance(pszForme, bCompatAnsi(), dwGetCodePage(), &sTexte)) return;
        CAny clTexte;
        SetCAnyTexte(&clTexte, sTexte.pszGet());
        _SetValeurInternal(clTexte);
        return;
    }
    CAny clCourant;
    GetValeur(&clCourant);
    int nEgal = 0;
    if (nEgalite(clCourant, clValeur, &nEgal, 0) < 100 && nEgal) return;
    _SetValeurInternal(clValeur);
    const int32_t bAvant = m_bRestaurePersistance;
    m_bRestaurePersistance = 1;
    onModification(MODIF_PAR_UTILISATEUR, nullptr, nullptr, nullptr, -1);
    m_bRestaurePersistance = bAvant;
}

void CSaisie::vRestaureValeurPersistante() { CChamp::_bRestaureValeurPersistante(); }

void CSaisie::_vCalcCheckSumConfiguration(CTString& sCheckSum) {
    // Wrapping 32-bit arithmetic, done unsigned.
    uint32_t n = static_cast<uint32_t>(_nGetBaseCheckSumConfiguration());
    n += static_cast<uint32_t>(m_eTypeSaisie) * 46461u;
    n += (m_bMotDePasse ? 1u : 0u) * 87u;
    n += (m_bMultiligne ? 1u : 0u) * 7858u;
    sCheckSum.printf(L"%d", static_cast<int>(static_cast<int32_t>(n)));
}

// ---------------------------------------------------------------------------
// The drop-down list's size

bool CSaisie::_bFaaSauveHistoriqueSaisiePossible(int nIgnoreEtat) {
    if (bMultiligne()) return false;
    if (m_eTypeSaisie != TYPESAISIE_TEXTE && m_eTypeSaisie != TYPESAISIE_NUMERIQUE) return false;
    if (bPassword()) return false;
    if (!vbGetFaaActifFromIdPop(ps::FAA_HISTORIQUE_SAISIE)) return false;
    if (!nIgnoreEtat && (!bIsEnabled() || bIsReadOnly())) return false;
    if (vbEstSaisieDeCombo() || _bEstSaisieLoupe()) return false;
    return pclGetFenPrincipale() && !bModeEdition();
}

void CSaisie::vSauveConfigurationEnFermeture() {
    if (!bGetFaaMemoriseHistoriqueSaisie() && !m_pclSaisieAssistee) return;
    if (!pclGetFenPrincipale() || !piGetVM()) return;
    int nLargeur = 0, nHauteur = 0;
    if (!_vbGetTaillePopupModifieeUtilisateur(&nLargeur, &nHauteur)) return;
    _SauveMarquePersistance();
    CTString sCle, sTaille;
    _GetNomCleConfiguration(sCle);
    sTaille.printf(L"%d,%d", nLargeur, nHauteur);
    SavePersistantUserValue(sCle.pszGet(), ps::PERSIST_TAILLEDD, sTaille.pszGet());
}

void CSaisie::vRestaureConfigurationOuverture() {
    if (!_bFaaSauveHistoriqueSaisiePossible(1) || !_vbMarquePersistanceOK()) return;
    CTString sCle, sTaille;
    _GetNomCleConfiguration(sCle);
    if (!bReadPersistantUserValue(sCle.pszGet(), ps::PERSIST_TAILLEDD, &sTaille)) return;
    int nLargeur = 0, nHauteur = 0;
    if (s_bLitTailleDD(sTaille.pszGet(), &nLargeur, &nHauteur)) _vbSetDimensionsPersistantesPopup(nLargeur, nHauteur);
}
