// The stand-in host's language information (IInfoLangue): settings that
// tests fill through the setters below. A new object holds the French
// settings (JJ/MM/AAAA, HH:MM:SS, French names, "," and " ", the euro after
// the amount; input masks "999 999 999,99" and "999 999 999,99 \u20ac" with
// the default character set 1), version 7 and no relative-date phrases; Efface removes every
// record. The virtual machine's current one (kvhost::InfoLangue()) is handed
// out by the request VMREQ_INFO_LANGUE with a reference for the caller.
// Setters are meant for the thread that reads (the GUI thread, a test):
// changing a setting invalidates the texts handed out before.
#pragma once
#include <atomic>
#include <optional>
#include <string>

#include "base/abi/IInfoLangue.h"

class CHostInfoLangue final : public IInfoLangue {
public:
    struct CDate {
        bool bFormatSysteme = false;
        std::wstring sMasque, sJours, sMois;
    };
    struct CHeure {
        bool bFormatSysteme = false;
        std::wstring sMasque, sAM, sPM;
    };
    struct CNombre {
        bool bFormatSysteme = false;
        bool bEspaceInsecable = false;
        int nNbDecimale = 2;
        std::wstring sSepDecimal, sSepMillier;
        int nOrdreNegatif = 1;
    };
    struct CMonetaire {
        bool bFormatSysteme = false;
        int nNbDecimale = 2;
        std::wstring sSepDecimal, sSepMillier;
        int nOrdrePositif = 3;
        int nOrdreNegatif = 8;
        std::wstring sSymbole;
    };
    struct CSaisie {
        int nAlphabet = 1;
        std::wstring sMasqueNumerique, sMasqueMonetaire;
    };
    struct CTailleDisque {
        bool bNomsIntegres = false;
        std::wstring sUnites;
    };

    // The creator holds the first reference.
    CHostInfoLangue();
    CHostInfoLangue(const CHostInfoLangue&) = delete;
    CHostInfoLangue& operator=(const CHostInfoLangue&) = delete;

    int AddRef() override { return ++m_nReferences; }
    int nRelease() override;
    int nGetVersion() override { return m_nVersion; }
    const STInfoLangueDate* pstGetInfoDate() override { return m_date ? &m_stDate : nullptr; }
    const STInfoLangueHeure* pstGetInfoHeure() override { return m_heure ? &m_stHeure : nullptr; }
    const STInfoLangueNombre* pstGetInfoNombre() override { return m_nombre ? &m_stNombre : nullptr; }
    const STInfoLangueMonetaire* pstGetInfoMonetaire() override { return m_monetaire ? &m_stMonetaire : nullptr; }
    const STInfoLangueTailleDisque* pstGetInfoTailleDisque() override {
        return m_tailleDisque ? &m_stTailleDisque : nullptr;
    }
    const STInfoLangueDuree* pstGetInfoDuree() override { return m_duree ? &m_stDuree : nullptr; }
    const wchar_t* pszGetPhraseDateRelative(int nIndice) override;
    const STInfoLangueSaisie* pstGetInfoSaisie() override { return m_saisie ? &m_stSaisie : nullptr; }
    // ---- Language number and letter case ----
    int nGetNumeroLangue() override { return m_nNumeroLangue; }
    bool bGardeCasseLettres() override { return m_bGardeCasse; }
    // The number (0 at start: a Latin language) and the letter-case answer
    // (false at start); RemetDefauts does not change them.
    void SetNumeroLangue(int n) { m_nNumeroLangue = n; }
    void SetGardeCasseLettres(bool b) { m_bGardeCasse = b; }

    int nGetNbReferences() const { return m_nReferences.load(); }

    void SetVersion(int n) { m_nVersion = n; }
    void SetInfoDate(const CDate& v);
    void SetInfoHeure(const CHeure& v);
    void SetInfoNombre(const CNombre& v);
    void SetInfoMonetaire(const CMonetaire& v);
    void SetInfoTailleDisque(const CTailleDisque& v);
    void SetInfoDuree(const std::wstring& sMasqueDuree);
    void SetInfoSaisie(const CSaisie& v);
    // An index outside 0-23 is ignored.
    void SetPhraseDateRelative(int nIndice, const std::wstring& sPhrase);
    void EffacePhraseDateRelative(int nIndice);
    // No record and no phrase (the version stays).
    void Efface();
    // The settings of a new object.
    void RemetDefauts();

private:
    ~CHostInfoLangue() = default;

    std::atomic<int> m_nReferences{1};
    // ---- Language number and letter case ----
    int m_nNumeroLangue = 0;
    bool m_bGardeCasse = false;
    int m_nVersion = 7;
    std::optional<CDate> m_date;
    std::optional<CHeure> m_heure;
    std::optional<CNombre> m_nombre;
    std::optional<CMonetaire> m_monetaire;
    std::optional<CTailleDisque> m_tailleDisque;
    std::optional<std::wstring> m_duree;
    std::optional<CSaisie> m_saisie;
    STInfoLangueSaisie m_stSaisie{};
    std::optional<std::wstring> m_aPhrases[NB_PHRASE_DATE_RELATIVE];
    // The records handed out, pointing into the settings above.
    STInfoLangueDate m_stDate{};
    STInfoLangueHeure m_stHeure{};
    STInfoLangueNombre m_stNombre{};
    STInfoLangueMonetaire m_stMonetaire{};
    STInfoLangueTailleDisque m_stTailleDisque{};
    STInfoLangueDuree m_stDuree{};
};
