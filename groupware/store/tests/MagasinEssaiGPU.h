// A store for the tests of the login sequence and the password checks: its
// answers are set by the test, its calls counted.
#pragma once
#include <string>
#include <vector>

#include "base/strings/KLBIN.h"
#include "groupware/store/DataBase.h"

class CMagasinEssaiGPU : public CDataBase {
public:
    CMagasinEssaiGPU() : CDataBase(L"Essai") {}

    bool vbInit(INQContextExtended*, const wchar_t*, const wchar_t*, const wchar_t*) override {
        // Sets the inherited flag and opens nothing, so a test needs no database behind the store.
        m_bInit = 1;
        return true;
    }
    bool vbInitAnalyse(INQContextExtended*, CXError*) override { return true; }
    bool vbRecupInfoUtilisateur(eGPW_TYPE, CTString*, CXError*) override { return true; }
    bool vbRecupInfoUtilisateur(eGPW_TYPE, int*, CXError*) override { return true; }
    bool vbFixeMotPasse(INQContextExtended*, CXError*) override { return true; }
    bool vbDroitAccesSurElement(const wchar_t*, const wchar_t*, const wchar_t*, int) const override { return false; }
    bool vbGetMotPasse(const wchar_t*, int bCrypte, CXYString<wchar_t>& sMotPasse, CKLBIN& buf,
                       CXError* pclErreur) const override {
        // Counted before the failure branch, so a refused request shows in the count too.
        ++m_nAppelsMotPasse;
        if (m_bEchecMotPasse) {
            if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo2, GPUERR_NON_DISPONIBLE);
            return false;
        }
        // One output is filled and the other emptied. The choice follows the bCrypte argument, not
        // m_bCrypte, which only sets the answer of vbMotDePasseCrypte.
        sMotPasse = bCrypte ? CXYString<wchar_t>() : CXYString<wchar_t>(m_sClair.c_str());
        buf = bCrypte ? m_clHache : CKLBIN();
        return true;
    }
    bool vbMotDePasseCrypte(CXError*) const override { return m_bCrypte; }
    void _vAjouteLogConnexion(const wchar_t* pszLogin, const wchar_t* pszProjet, const wchar_t* pszDate,
                              const wchar_t* pszHeure, const wchar_t* pszAdresseIP) override {
        m_vLogs.push_back(std::wstring(pszLogin) + L"|" + pszProjet + L"|" + pszAdresseIP);
        m_sDernierJour = pszDate;
        m_sDerniereHeure = pszHeure;
    }
    int _veVerifLogin(HWND, INQContextExtended*, CXError*) override {
        ++m_nAppelsLogin;
        return m_nLogin;
    }
    int _veVerifMotPasse(const wchar_t* pszMotPasse, CXError*) override {
        ++m_nAppelsVerifMotPasse;
        m_sMotPasseVerifie = pszMotPasse ? pszMotPasse : L"<null>";
        // A null password compares as an empty one: with the default answers "bon" gives 0 and
        // null gives 12, while an empty m_sAttendu would accept null. The recorded "<null>" still
        // tells the two apart.
        return m_sAttendu == (pszMotPasse ? pszMotPasse : L"") ? 0 : m_nRefusMotPasse;
    }
    void _vAjouteUtilisateur(const wchar_t*, const wchar_t*, const wchar_t*) override {}
    bool _vbFiltreLoginApplication(const wchar_t*, int, const wchar_t*) override { return m_bUtilisateurConnu; }
    bool _vbEnumereDroit(const wchar_t** pp, eGPW_ETAT* pe, const wchar_t*, const wchar_t*, int) override {
        // With m_nElementsRestants at 2, two calls give BTN_OK and the third answers false with
        // the outputs untouched. The count stays at 0 until the test sets it again.
        if (m_nElementsRestants <= 0) return false;
        --m_nElementsRestants;
        if (pp) *pp = L"BTN_OK";
        if (pe) *pe = GPW_ETAT_ACCES;
        return true;
    }
    int _veVerifUtilisateurActif(CXError*) const override {
        ++m_nAppelsActif;
        return m_nActif;
    }
    bool _vbInitModeRepFichier(INQContextExtended*) override { return true; }

    // Answers.
    int m_nLogin = 0;
    int m_nActif = 0;
    std::wstring m_sAttendu = L"bon";
    int m_nRefusMotPasse = 12;
    bool m_bCrypte = true;
    CKLBIN m_clHache;
    std::wstring m_sClair;
    bool m_bEchecMotPasse = false;
    bool m_bUtilisateurConnu = true;
    int m_nElementsRestants = 0;
    // Calls.
    mutable int m_nAppelsMotPasse = 0;
    int m_nAppelsLogin = 0;
    int m_nAppelsVerifMotPasse = 0;
    mutable int m_nAppelsActif = 0;
    std::wstring m_sMotPasseVerifie;
    std::vector<std::wstring> m_vLogs;
    std::wstring m_sDernierJour, m_sDerniereHeure;
};
