// The display mask of a date or date-time relative to now: in place of the
// date it shows one of 24 phrases chosen by the distance to now (a few
// seconds ago, yesterday, in three weeks ...) with its counts filled in.
// The phrases come from message 25888 (one a line) or from the language
// information (version above 6). Once the counts are written, the phrase is
// used as the display mask of the date mask for that call, so its letters
// must be escaped with a backslash where they would read as date zones.
//
// Codes in a phrase: "RAA"/"RYY" years, "RMM" months, "RWW" weeks,
// "RJJ"/"RDD" days, "RHH" hours, "Rmm" minutes, "RSS" seconds; "(s)" a plural
// mark.
#pragma once
#include <cstdint>
#include <string>

#include "base/dates/DateTimeBase.h"
#include "base/masks/MasqueDateHeure.h"

class CMasqueDateHeureRelatif : public CMasqueDateHeure {
public:
    static constexpr int NB_PHRASE = 24;
    static constexpr int ID_MASQUE_TEXTE = 74;
    static constexpr unsigned MSG_PHRASES = 25888;

    CMasqueDateHeureRelatif(const wchar_t* pszMasque, const wchar_t* pszFormatStockage);
    ~CMasqueDateHeureRelatif() override;

    bool bEstVide() const override { return false; }
    void Formate(const wchar_t* pszValeur, CTString* psSortie, CObjetAPCode* pclAppelant) const override;
    void ReFormateLaSaisie(const wchar_t* pszTexte, CTString* psSortie) override;
    void vSetMasquePourSaisieEtAff(const wchar_t*, const wchar_t*) override {}
    void vSetInfoLangueMasque(IInfoLangue* piInfoLangue, int nFlags, unsigned nCodePage) override;
    int eGetTypeMaskTexte() const override { return ID_MASQUE_TEXTE; }

    const wchar_t* pszGetPhrase(int n) const { return n >= 0 && n < NB_PHRASE ? m_tabPhrase[n]->pszGet() : L""; }

    // The counts after the last formatting (years, months, weeks, days,
    // hours, minutes, seconds), and its phrase index.
    int64_t nGetCompte(int n) const { return n >= 0 && n < 7 ? m_anCompte[n] : 0; }
    int nGetDernierePhrase() const { return m_nDernierePhrase; }

    // The year and month scales: the whole years, months, weeks and days
    // between two dates (order free), as the phrases count them.
    struct STEchelle {
        int64_t nAnnees, nMois, nSemaines, nJours;
    };
    static STEchelle s_EchelleAnnee(const CDateTimeBase& a, const CDateTimeBase& b);
    static STEchelle s_EchelleMois(const CDateTimeBase& a, const CDateTimeBase& b);

private:
    void FormateNonConst(const wchar_t* pszValeur, CTString* psSortie);
    int __eGetMasqueUtileDE() const;
    void __FormateDureeRelative(std::wstring sDateHeure, CTString* psSortie);
    // Replaces the codes by the counts (rescaled by the largest unit the
    // phrase holds) and settles the plural marks.
    std::wstring __ModifieMasqueEtSetDureeEcoulee(std::wstring sPhrase);

    CTString* m_tabPhrase[NB_PHRASE] = {};
    int64_t m_nDureeMs = 0;  // value - now
    int32_t m_nDiffJour = 0;
    CDateTimeBase m_clMaintenant;
    CDateTimeBase m_clValeur;
    int32_t m_bPasse = 0;
    int64_t m_anCompte[7] = {};  // years, months, weeks, days, hours, minutes, seconds
    int m_nDernierePhrase = -1;
};
