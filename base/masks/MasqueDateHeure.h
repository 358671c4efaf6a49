// The input mask of date, time and date-time values. Its mask text is a
// sequence of zones (day, month, year, weekday, hour, minute, second,
// fraction, AM/PM) and literal characters, as in JJ/MM/AAAA or HH:MM:SS. It
// formats a stored value for display, gives the input template shown while
// typing (underscores in place of the digits), reads displayed or typed text
// back into a date, and drives typing zone by zone: digits are completed
// (a day typed as 5 becomes 05), years get their century and the caret
// jumps to the next zone.
//
// Which zone texts a mask recognises depends on its kind: in a time mask
// "MM" is the minutes, in a date mask the month; a date mask whose stored
// format is a full date-time format knows both sets ("MM" month, "mm"
// minutes). A backslash makes the next character a literal.
#pragma once
#include <string>
#include <vector>

#include "base/masks/Masque.h"
#include "base/platform/WinApi.h"
#include "base/strings/Tstring.h"

class CMasqueDateHeure : public CMasque {
public:
    // Zone types.
    enum ETypeZone : int {
        eZONE_AUCUNE = 0,
        eZONE_LITTERAL = 1,
        eZONE_J = 2,           // day, one or two digits
        eZONE_JJ = 3,          // day, two digits
        eZONE_L = 4,           // first letter of the weekday
        eZONE_JJJ = 5,         // abbreviated weekday names (5-8)
        eZONE_Jjj = 6,
        eZONE_jjj = 7,
        eZONE_JJj = 8,
        eZONE_JJJJ = 9,        // weekday names (9-12)
        eZONE_Jjjj = 10,
        eZONE_jjjj = 11,
        eZONE_JJJj = 12,
        eZONE_M = 13,          // month, one or two digits
        eZONE_MM = 14,         // month, two digits
        eZONE_MMM = 15,        // abbreviated month names (15-18)
        eZONE_Mmm = 16,
        eZONE_mmm = 17,
        eZONE_MMm = 18,
        eZONE_MMMM = 19,       // month names (19-22)
        eZONE_Mmmm = 20,
        eZONE_mmmm = 21,
        eZONE_MMMm = 22,
        eZONE_AA = 23,         // year, two digits
        eZONE_AAAA = 24,       // year, four digits
        eZONE_HH = 25,
        eZONE_H = 26,
        eZONE_MINUTE = 27,
        eZONE_SECONDE = 28,
        eZONE_CC = 29,         // hundredths
        eZONE_CCC = 30,        // milliseconds
        eZONE_AMPM = 31,
        eZONE_INVISIBLE = 32,  // a leading or trailing literal in input mode
    };

    // One zone of a cut mask.
    struct STZone {
        int eType;
        int nPosition;       // in the mask text
        int nLongueur;       // in the mask text
        int nLargeurSaisie;  // in the input template
        wchar_t cLitteral;   // for literals
    };

    // The input zone under a position of a typed text.
    struct STInfoZone {
        int eType;
        unsigned nDebut;
        wchar_t szZone[5];
        int nLongueur;
        int nDecalage;
    };

    // Handler results while typing.
    enum ERetourSaisie : int {
        eSAISIE_REFUSE = 0,
        eSAISIE_AVANCE1 = 1,
        eSAISIE_AVANCE2 = 2,
        eSAISIE_ZONE_COMPLETE = 3,
        eSAISIE_GARDE_DERNIER = 4,
    };

    // Flags of formatting.
    static constexpr int FMT_SAISIE = 0x01;
    static constexpr int FMT_NORMALISE = 0x08;
    static constexpr int FMT_MOIS_4_LETTRES = 0x20;
    static constexpr int FMT_VALIDE = 0x40;
    // Flags of reading.
    static constexpr int LIT_SAISIE = 0x01;
    static constexpr int LIT_LITTERAUX = 0x02;
    static constexpr int LIT_PIVOT51 = 0x04;
    static constexpr int LIT_STRICT = 0x10;
    // In a mask with an AM/PM zone an hour zone must read 1 to 12 (what
    // typing lets through), "00" or "13" fail.
    static constexpr int LIT_HEURE_12 = 0x20;

    // The century that turns two-digit years into full years (process-wide,
    // not locked: written at start-up or on the GUI thread).
    static int ms_nSiecle;

    // nType: 1 date (possibly with a time part), 0 time.
    CMasqueDateHeure(const wchar_t* pszMasque, int nType, const wchar_t* pszFormatStockage);

    bool bEstVide() const override { return false; }
    void Formate(const wchar_t* pszValeur, CTString* psSortie, CObjetAPCode* pclAppelant) const override;
    void vSetMinMax(const CAny& clMin, const CAny& clMax) override;
    void FormateEnSaisie(const wchar_t* pszValeur, CTString* psSortie) override;
    void ReFormateLaSaisie(const wchar_t* pszTexte, CTString* psSortie) override;
    bool vbAccepteSaisie(int* pnCaractere, unsigned* pnDebutSel, unsigned* pnFinSel, CTString* psTexte, int* pbGere,
                         CObjetAPCode* pclAppelant) override;
    bool bWantGestionSaisieDEL() const override { return true; }
    bool bGestionSaisieDEL(int bRetourArriere, unsigned* pnDebutSel, unsigned* pnFinSel, CTString* psTexte) override;
    void vSetMasquePourSaisieEtAff(const wchar_t* pszMasqueSaisie, const wchar_t* pszMasqueAffichage) override;
    void vSetInfoLangueMasque(IInfoLangue* piInfoLangue, int nFlags, unsigned nCodePage) override;
    bool bvGetValeurMasqueEffectif(CTString* psSortie) override;
    CMasqueDateHeure* pclCastToMasqueDate() override { return this; }

    // Reads the value with the stored format (the mask in effect when that
    // is empty) and formats it; with FMT_VALIDE an invalid value writes
    // nothing and answers false.
    bool bFormateEx(const wchar_t* pszValeur, CTString* psSortie, int nFlags) const;
    // Formats with the mask in effect (FMT_SAISIE: input mode).
    void FormateDate(const SYSTEMTIME& st, CTString* psSortie, int nFlags) const;
    // Displayed or typed (nFlags 1) text to a stored value in pszFormat (the
    // mask's stored format when null); empty when incomplete or when a field
    // is out of range (the 31st of a 30-day month, hour 25, hour 0 in a
    // 12-hour zone): what a mask stores it can show again.
    void DeformateDateHeure(const wchar_t* pszTexte, CTString* psSortie, int nFlags,
                            const wchar_t* pszFormat) const;
    // The empty input template.
    void GetSaisieVide(CTString* psSortie) const;
    int nNbMaxCharEnSaisie() const;
    // The selection a click at nPosition gives.
    void GetSelZoneSurClic(const wchar_t* pszTexte, unsigned nPosition, unsigned* pnDebut, unsigned* pnFin) const;

    const wchar_t* pszGetMasqueDateSelonSaisie(bool bSaisie) const;
    int nGetType() const { return m_nType; }
    int nGetAnneeMin() const { return m_nAnneeMin; }
    int nGetAnneeMax() const { return m_nAnneeMax; }
    void SetAnneeMinMax(int nMin, int nMax) {
        m_nAnneeMin = nMin;
        m_nAnneeMax = nMax;
    }
    // 0 when there is no maximum year (2999).
    int nGetAnneMaxAideSaisie() const { return m_nAnneeMax == 2999 ? 0 : m_nAnneeMax; }
    const wchar_t* pszGetFormatStockage() const { return m_sFormatStockage.pszGet(); }
    // The memorised format a holder gives (null or empty: the kind's
    // default, as at construction).
    void SetFormatStockage(const wchar_t* psz) {
        m_sFormatStockage.Set(psz != nullptr && *psz != 0 ? psz : (m_nType == 1 ? L"AAAAMMJJ" : L"HHMMSS"));
    }

    // The stored format is a full date-time storage format.
    bool bEstMasqueDateEtHeure() const { return sbStrEstMasqueDateEtHeure(m_sFormatStockage.pszGet()); }
    static bool sbStrEstMasqueDateEtHeure(const wchar_t* psz);
    static bool s_bZoneAMPMPresente(const wchar_t* psz);
    static bool s_bZoneHeurePresente(const wchar_t* psz);
    bool bZonePresent(const wchar_t* pszMasque, int eTypeA, int eTypeB) const;
    bool bZoneEstPresente(int eTypeA, int eTypeB) const {
        return bZonePresent(m_sMasqueAffichage.pszGet(), eTypeA, eTypeB);
    }

    // Cuts a mask into zones (bSaisie: the input-mode cut).
    void eParseMasque(const wchar_t* pszMasque, bool bSaisie, std::vector<STZone>* ptabZone) const;
    bool _bGetInfoZoneFromPos(const wchar_t* pszTexte, unsigned nPosition, STInfoZone* pst) const;
    int eGetZoneAtPos(const wchar_t* pszTexte, unsigned nPosition) const;

    void _FormateDateForMaskEx(const wchar_t* pszMasque, const SYSTEMTIME& st, CTString* psSortie,
                               int nFlags) const;
    bool _bTexteVersDateHeure(const wchar_t* pszTexte, const wchar_t* pszMasque, SYSTEMTIME* pst,
                              int nFlags) const;

    static void RazSYSTEMTIME(SYSTEMTIME* pst);

    // Names of weekdays (0 Sunday) and months (1-12), from the language
    // information or the module's messages; empty out of range.
    static void s_JourEnLettre(int nJour, IInfoLangue* piInfoLangue, CTString* psSortie);
    static void s_MoisEnLettre(int nMois, IInfoLangue* piInfoLangue, CTString* psSortie);
    // Shaped names (flags of the Part's formatter).
    void JourEnLettre(int nJour, int nFlags, CTString* psSortie) const;
    void MoisEnLettre(int nMois, int nFlags, CTString* psSortie) const;
    void Get1ereLettreJourSemaine(int nJour, CTString* psSortie) const;
    int _nGetNumMonthFromName(const wchar_t* pszTexte, int nFlags) const;

    // Predefined masks from the regional settings and the language.
    void GetMasqueSysteme(CTString* psSortie) const;
    void _GetMasqueSystemeHeure(CTString* psSortie) const;
    static void sGetMasqueDateDefaut(IInfoLangue* piInfoLangue, CTString* psSortie);

protected:
    // The text of a value in the stored format into a date; false when it
    // cannot be read.
    bool _bLitValeur(const wchar_t* pszValeur, bool bSaisie, SYSTEMTIME* pst) const;
    void _InitJourDelaSemaine(SYSTEMTIME* pst) const;
    void __CalculeMasquePredefini(CTString* psMasque) const;
    // AM and PM texts of the language (else "AM" and "PM").
    void _GetTexteAMPM(CTString* psAM, CTString* psPM) const;
    int _eGereSaisieBorne(wchar_t c, int nDecalage, wchar_t* pszZone, int nLongueur, const wchar_t* pszMin,
                          const wchar_t* pszMax) const;
    int _eGereSaisieZone(const STInfoZone& stInfo, wchar_t c, wchar_t* pszZone) const;
    // Selects the next zone after the one that ends at or after nPosition.
    bool _bSelectionneZoneSuivante(const wchar_t* pszTexte, unsigned nPosition, unsigned* pnDebut,
                                   unsigned* pnFin) const;

    CTString m_sMasqueAffichage;
    int32_t m_nType;
    int32_t m_nAnneeMin = 1900;
    int32_t m_nAnneeMax = 2999;
    CTString m_sFormatStockage;
    CTString m_sMasqueAffichageNonResolu;
    CTString m_sMasqueSaisie;
    CTString m_sMasqueSaisieNonResolu;
};
