// The telemetry results of one window as the telemetry web service answers
// them: the display criteria, the result of each control (how often it was
// used, how long its code ran, how often it failed) and the window's results
// under one recursive lock. The two answers (usage lines and error lines)
// are parsed here, merged per control and normalised into rates; the window
// then visits the results that pass its display criteria. What the results
// ask of the window and its controls goes through IFenetreResultatTlm, set
// once by the window code (gui/champ/FenPrincipaleResultatsTlm.cpp). The
// requests themselves are ResultatTelemetrieFen.h's.
#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/objects/AddRefRelease.h"
#include "base/strings/Tstring.h"

class CChamp;
class CDateTimeBase;
class CFenPrincipale;
class IParamResultatTlm;

// True when the parameters exist and their configuration identifier is a
// non-empty text.
bool _bParamTlmOK(IParamResultatTlm* piParam);

// ---- Display criteria ----
// The criteria flags.
enum : uint32_t {
    CRITERE_TLM_UTILISATION = 1,     // usage rate
    CRITERE_TLM_TEMPS_EXEC = 2,      // execution time
    CRITERE_TLM_ERREURS = 4,         // errors
    CRITERE_TLM_JAMAIS_UTILISE = 8,  // controls never used
};

// The part of the criteria the user edits.
struct STCritereResTlmEd {
    uint32_t dwCriteres = 0;
    int32_t nTauxUtilisationMin = 0;
    double dTempsExecMin = 0;
};

// The criteria, copied whole.
struct STCritereResTlm {
    uint32_t dwCriteres = 0;          // CRITERE_TLM_*
    int32_t nTauxUtilisationMin = 0;  // percent
    double dTempsExecMin = 0;         // in the unit of the average execution time
    wchar_t szDateMin[9] = {};        // 8 digits (YYYYMMDD)
    wchar_t szDateMax[9] = {};
    wchar_t szUnite[2] = {L'M', 0};   // the period unit, one character
};

class CCritereResTlm : public STCritereResTlm {
public:
    CCritereResTlm() = default;
    explicit CCritereResTlm(const STCritereResTlm& st) : STCritereResTlm(st) {}

    // Both dates as 8 digits of the date-time values, and the first
    // character of the unit (null or empty: no unit).
    void SetDateMinMax(const CDateTimeBase& clPremier, const CDateTimeBase& clDernier, const wchar_t* pszUnite);
    void SetPartieCritereResTlmEd(const STCritereResTlmEd& st);
    bool bCriterePresent(uint32_t dwCritere) const { return (dwCriteres & dwCritere) != 0; }
    // Equal flags, thresholds and dates (the unit is not compared).
    bool operator==(const CCritereResTlm& cl) const;
    bool bMemesDates(const CCritereResTlm& cl) const;
};

// ---- The result of one control ----
class IResultatTelemetrieChamp {
public:
    virtual int vAddRef() = 0;
    virtual int vRelease() = 0;
    // The control (not referenced for the caller).
    virtual CChamp* vpclGetChamp() = 0;
    // The event code the result is about (18, the click), and the automatic feature (0).
    virtual int vnGetTrt() = 0;
    virtual int vnGetidFaa() = 0;
    virtual int vnGetNbUtilisationTotal() = 0;
    virtual double vdGetNbUtilisatioMoyen() = 0;
    virtual int vnGetTempsExecMoyenne() = 0;
    virtual int vnGetTempsExecMaximum() = 0;
    // Always 0: the errors are vnGetNbBugTotal.
    virtual int vnGetNbErreurTotal() = 0;
    // Percent of the window's largest average uses, truncated.
    virtual int vnGetTauxUtilisation() = 0;
    // Percent of the window's largest average execution time.
    virtual int vnGetTauxTempsExec() = 0;
    // Always 0.
    virtual int vnGetTauxBug() = 0;
    virtual int vnGetNbBugTotal() = 0;

protected:
    ~IResultatTelemetrieChamp() = default;
};

// The figures of one answer line, or of a control's merged lines.
struct STMesuresTlm {
    enum : uint32_t { PARTIE_UTILISATION = 1, PARTIE_ERREURS = 4 };
    int32_t nNbUtilisationTotal = 0;
    int32_t nTempsExecMoyenne = 0;
    double dNbUtilisationMoyen = 0;
    double dMesure2 = 0;  // column 5 of a usage line: kept and merged, not shown
    int32_t nTempsExecMaximum = 0;
    uint32_t dwPartiesConnues = 0;  // PARTIE_*
    int32_t nNbErreurTotal = 0;
};

class CResultatTelemetrieChamp final
    : public CImplInterfaceAddRefRelease<IResultatTelemetrieChamp, CAddRefRelease> {
public:
    // Count 1; the control is referenced (IFenetreResultatTlm).
    CResultatTelemetrieChamp(CChamp* pclChamp, const wchar_t* pszNom, const STMesuresTlm& stMesures);
    ~CResultatTelemetrieChamp() override;
    CResultatTelemetrieChamp(const CResultatTelemetrieChamp&) = delete;
    CResultatTelemetrieChamp& operator=(const CResultatTelemetrieChamp&) = delete;

    CChamp* vpclGetChamp() override { return m_pclChamp; }
    int vnGetTrt() override { return 18; }
    int vnGetidFaa() override { return 0; }
    int vnGetNbUtilisationTotal() override { return m_st.nNbUtilisationTotal; }
    double vdGetNbUtilisatioMoyen() override { return m_st.dNbUtilisationMoyen; }
    int vnGetTempsExecMoyenne() override { return m_st.nTempsExecMoyenne; }
    int vnGetTempsExecMaximum() override { return m_st.nTempsExecMaximum; }
    int vnGetNbErreurTotal() override { return 0; }
    int vnGetTauxUtilisation() override;
    int vnGetTauxTempsExec() override { return m_nTauxTempsExec; }
    int vnGetTauxBug() override { return m_nTauxBug; }
    int vnGetNbBugTotal() override { return m_st.nNbErreurTotal; }

    const wchar_t* pszGetNom() const { return m_sNom.pszGet(); }
    const STMesuresTlm& stGetMesures() const { return m_st; }
    double dGetTauxUtilisation() const { return m_dTauxUtilisation; }
    // Merges a line's figures: with usage on both sides the uses add up, the
    // averages are the means of both and the maximum the larger; usage on
    // the line only is taken as it is. Errors always add up. Integers
    // saturate instead of wrapping.
    void Fusion(const STMesuresTlm& st);
    // The verdict for the criteria: 1 when the usage rate is asked and
    // reaches the minimum rate, plus 2 when the execution time is asked and
    // reaches the minimum time, 4 when errors are asked; 0: not shown.
    int nCritereOK(const CCritereResTlm& cl) const;

private:
    friend class CResultatReqKlTlm;
    CChamp* m_pclChamp;
    CTString m_sNom;  // as it stands in the answer
    STMesuresTlm m_st;
    double m_dTauxUtilisation = 0;
    int32_t m_nTauxTempsExec = 0;
    int32_t m_nTauxBug = 0;
};

// The result of a control that has none: the control, 0 everywhere.
class CResultTlmNoChamp final : public CImplInterfaceAddRefRelease<IResultatTelemetrieChamp, CAddRefRelease> {
public:
    explicit CResultTlmNoChamp(CChamp* pclChamp);
    ~CResultTlmNoChamp() override;
    CResultTlmNoChamp(const CResultTlmNoChamp&) = delete;
    CResultTlmNoChamp& operator=(const CResultTlmNoChamp&) = delete;

    CChamp* vpclGetChamp() override { return m_pclChamp; }
    int vnGetTrt() override { return 0; }
    int vnGetidFaa() override { return 0; }
    int vnGetNbUtilisationTotal() override { return 0; }
    double vdGetNbUtilisatioMoyen() override { return 0; }
    int vnGetTempsExecMoyenne() override { return 0; }
    int vnGetTempsExecMaximum() override { return 0; }
    int vnGetNbErreurTotal() override { return 0; }
    int vnGetTauxUtilisation() override { return 0; }
    int vnGetTauxTempsExec() override { return 0; }
    int vnGetTauxBug() override { return 0; }
    int vnGetNbBugTotal() override { return 0; }

private:
    CChamp* m_pclChamp;
};

// Receives the results a visit hands over, with their verdict.
class IVisiteurResultatTlm {
public:
    virtual void vVisite(IResultatTelemetrieChamp* piResultat, int nCritereOK) = 0;

protected:
    ~IVisiteurResultatTlm() = default;
};

// What the results ask of their window and its controls. One module-wide
// instance, set by the window code (CResultatReqKlTlm::s_SetFenetre); the
// neutral one knows no control, so that an answer adds nothing.
class IFenetreResultatTlm {
public:
    virtual ~IFenetreResultatTlm() = default;
    virtual void AddRefFen(CFenPrincipale*) {}
    virtual void ReleaseFen(CFenPrincipale*) {}
    virtual void AddRefChamp(CChamp*) {}
    virtual void ReleaseChamp(CChamp*) {}
    // The window's name, and its alias (the name when it has none).
    virtual void GetNomFen(CFenPrincipale*, CTString& sNom) { sNom.Vide(); }
    virtual void GetAliasFen(CFenPrincipale*, CTString& sAlias) { sAlias.Vide(); }
    virtual bool bModeEdition(CFenPrincipale*) { return false; }
    // The connection parameters the window uses, or null.
    virtual IParamResultatTlm* piGetParamResultTlm(CFenPrincipale*) { return nullptr; }
    // Hands each control of the window, in the order of its walk of objects.
    class IVisiteurChampTlm {
    public:
        virtual void vVisite(CChamp* pclChamp) = 0;

    protected:
        ~IVisiteurChampTlm() = default;
    };
    virtual void VisiteChamps(CFenPrincipale*, IVisiteurChampTlm&) {}
    // A control's name and its name as telemetry knows it.
    virtual void GetNomChamp(CChamp*, CTString& sNom) { sNom.Vide(); }
    virtual void GetNomPourTelemetrie(CChamp*, CTString& sNom) { sNom.Vide(); }
    virtual bool bResultatTlmPossible(CChamp*) { return false; }
    virtual bool bVisible(CChamp*) { return false; }
    // At run time: the control behind the object the virtual machine finds
    // under that full name ("ALIAS.NAME"), or null.
    virtual CChamp* pclGetChampParNomComplet(CFenPrincipale*, const wchar_t*) { return nullptr; }
};

// ---- The results of a window ----
class CResultatReqKlTlm {
public:
    enum EEtat : int32_t { ETAT_RIEN = 0, ETAT_ATTENTE = 1, ETAT_ERREUR = 2, ETAT_COMPLET = 3 };
    // Parts received: after the first answer, after the second.
    enum : uint32_t { RECU_PREMIERE = 1, RECU_TOUT = 5 };

    static void s_SetFenetre(IFenetreResultatTlm* pi);
    static IFenetreResultatTlm& s_riFenetre();

    // The window is not referenced.
    explicit CResultatReqKlTlm(CFenPrincipale* pclFen);
    ~CResultatReqKlTlm();
    CResultatReqKlTlm(const CResultatReqKlTlm&) = delete;
    CResultatReqKlTlm& operator=(const CResultatReqKlTlm&) = delete;

    // Every operation below takes the lock. The answers of a request are
    // taken only while it is the last one asked (nRequete, from
    // SetEnAttente; 0: whatever the request) and not in the error state;
    // false when the answer was dropped.
    bool ParseResReqUtilisation(const wchar_t* pszTexte, uint32_t nRequete = 0);
    bool ParseResReqBug(const wchar_t* pszTexte, uint32_t nRequete = 0);
    // A new request: waiting, the criteria kept, every result released,
    // nothing received; answers the request's number.
    uint32_t SetEnAttente(const CCritereResTlm& clCritere);
    bool SetEnErreur(const wchar_t* pszErreur, uint32_t nRequete = 0);
    // The state; psErreur (may be null) receives the error text in the
    // error state and is emptied otherwise.
    int eGetEtat(CTString* psErreur);
    uint32_t dwGetPartiesRecues();
    void GetCritere(CCritereResTlm& cl);
    void SetPartieCritereResTlmEd(const STCritereResTlmEd& st);
    double dGetMaMoyenneUtilisation();
    // Whether the results held (asked, and not in error) answer the
    // criteria: same dates, unit and flags; the thresholds may differ.
    bool bVisiteOkCritete(const CCritereResTlm& cl);
    // Hands the visitor each result with a non-zero verdict whose control is
    // visible; then, with flag 8, each visible control of the window that
    // can show results and has none (verdict 8).
    void VisiteTout(IVisiteurResultatTlm* piVisiteur, const CCritereResTlm& cl);
    int nGetNbResultat();
    // The result of that control, with one reference for the caller, or null.
    IResultatTelemetrieChamp* piGetResultatDeChamp(CChamp* pclChamp);

    // Field nIndex (from 0) of a TAB-separated line of nLongueur characters,
    // as an integer in base 10 (saturated to 32 bits) or a real read
    // whatever the locale (saturated to finite values); 0 for a missing or
    // empty field.
    static int32_t _nExtraitInt(const wchar_t* pszLigne, int nLongueur, int nIndex);
    static double _dExtraitDouble(const wchar_t* pszLigne, int nLongueur, int nIndex);

private:
    enum EGenreLigne { LIGNE_UTILISATION, LIGNE_ERREURS };
    bool _bParse(const wchar_t* pszTexte, uint32_t nRequete, EGenreLigne eGenre);
    void _ParseLigne(const wchar_t* pszLigne, int nLongueur, EGenreLigne eGenre);
    void _ConsolideRes();
    void _VideResultats();
    void _PartieRecue();
    CChamp* _pclGetChampFromNameTlm(const wchar_t* pszNom, int nLongueur);
    CResultatTelemetrieChamp* _pclGetResultatDeChamp(CChamp* pclChamp);

    std::recursive_mutex m_mutex;
    int32_t m_eEtat = ETAT_RIEN;
    uint32_t m_dwPartiesRecues = 0;
    CFenPrincipale* m_pclFen;
    std::vector<CResultatTelemetrieChamp*> m_tabResultats;  // one reference each
    std::unordered_map<std::wstring, CResultatTelemetrieChamp*> m_tabParNom;
    std::unordered_map<CChamp*, CResultatTelemetrieChamp*> m_tabParChamp;  // one result per control
    double m_dMaxUtilisationMoyenne = 0;
    CCritereResTlm m_clCritere;
    CTString m_sErreur;
    uint32_t m_nRequete = 0;
};
