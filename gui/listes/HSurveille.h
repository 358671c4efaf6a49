// The watch of the data file a list browses in direct access: the callback
// the database engine calls when another user (or the control itself) adds,
// modifies or deletes a record of the file. The direct access makes one when
// it opens the file and ends it with the browse.
//
// Threads: the engine delivers a notice on a thread of its own. vOnEvent
// touches nothing there but the reference count: it hands the notice to the
// GUI thread (the application's posting of counted callbacks), holding a
// reference on the watch until the notice has run. Everything else (the
// ignore list, the list control, the engine reads of an added record) runs
// on the GUI thread, so a list closed meanwhile finds the watch detached and
// the notice does nothing.
//
// Changes the control makes itself are announced first
// (IgnoreProchaineNotif_Modif, _Suppr): each announcement swallows exactly
// one matching notice.
#pragma once
#include <cstdint>
#include <deque>

#include "base/abi/INQWatchCallback.h"
#include "base/containers/Tableau.h"
#include "base/objects/AddRefRelease.h"
#include "base/strings/Tstring.h"

class CAny;
class CChampListe;
class INQContextExtended;

// A notice to ignore: the record and the operation (2 modified, 4 deleted).
struct STIngnoreNotifSurveille {
    int64_t llNumEnr;
    uint8_t nOperation;
};

// Where an added record goes in the list.
struct STInfoPosAjout {
    // STATUT_NON_MONTRE: the record is not to be shown.
    static constexpr int32_t STATUT_NON_MONTRE = 1;
    int32_t nStatut = 0;
    // The row at which to insert it (not shown: -1 when it lies before the
    // rows the list holds).
    int64_t llLigne = 0;
    int64_t llNumEnr = 0;
    // A saved engine position of the record (-1 none); whoever inserts the
    // row takes it over and sets -1 here.
    int32_t hPos = -1;
};

// The sort of a list as the watch asks it: the sort item, the element of
// the item (from 1) and the order.
struct STInfoTriSurveille {
    CTString sRubrique;
    int nIndice = 1;
    bool bCroissant = true;
};

class CHSurveille : public INQWatchCallback, public CAddRefRelease {
public:
    // The count starts at 1 (the direct access's), not watching.
    explicit CHSurveille(CChampListe* pclListe);

    // ---- INQWatchCallback ----
    void vAddRef() override { AddRef(); }
    void vRelease() override { Release(); }
    bool vbEqual(INQWatchCallback* piAutre) override { return piAutre == this; }
    // On the engine's thread: the notice handed to the GUI thread.
    void vOnEvent(const wchar_t* pszFichier, int64_t llNumEnr, int nOperation) override;
    void* vpclCastToOBJ() override { return nullptr; }

    ~CHSurveille() override;

    // Starts watching the list's browsed file: true when watching (already
    // or now); false without a database context or when the engine refuses.
    bool bInitSurveille();
    // Stops watching (nothing when not watching).
    void TermHSurveille();
    bool bSurveille() const { return m_nSurveille != 0; }
    // The list goes: later notices do nothing (GUI thread).
    void DetacheListe() { m_pclListe = nullptr; }

    void IgnoreProchaineNotif_Modif(int64_t llLigne);
    void IgnoreProchaineNotif_Suppr(int64_t llLigne);
    // The same by record number.
    void IgnoreProchaineNotifEnreg(int64_t llNumEnr, uint8_t nOperation);
    int nGetNbNotifIgnorees() const { return m_tabIgnore.nGetNbElement(); }
    // Notices waiting for browse code to end.
    size_t nGetNbNotifEnAttente() const { return m_fileAttente.size(); }

    // A notice on the GUI thread: the list's reaction to it, or, while the
    // list's browse code runs, later (in the order the notices came).
    void TraiteNotif(int64_t llNumEnr, int nOperation);
    // How long a waiting notice waits before it is tried again.
    static constexpr int DELAI_REPRISE_MS = 10;

    // Where an added record goes: the information (status, row, record,
    // position) and the saved position of the file before (-1 none); false
    // when the list is not sorted (the information stays as started).
    bool _GetPosInsertionNouvelEnreg(int64_t llNumEnr, STInfoPosAjout* pstInfo, int32_t* phPosAvant);
    // Reads the added record by number and, when it lies in the file and
    // passes the browse filter, the value of the item's element.
    bool _bRecupValeurRubAjoutee(int64_t llNumEnr, const wchar_t* pszRubrique, int nIndice, CAny* pclValeur);
    int64_t _nGetSafeNumLigne(int64_t llNumEnr);
    const wchar_t* _pszGetNomFichier();
    INQContextExtended* _piGetNQContext();

private:
    void _TraiteNotifMaintenant(int64_t llNumEnr, int nOperation);
    void _PlanifieReprise();
    void _Reprend();
    // Removes the entry matching the notice: true when there was one.
    bool _bConsommeIgnore(int64_t llNumEnr, int nOperation);
    void _AjouteIgnore(int64_t llLigne, uint8_t nOperation);
    // The file back where it was before an added record was read (mode 4).
    void _RestaurePosEtBufferNQ(int32_t hPos);
    // Whether the file's current record passes the list's browse filter.
    bool _bEnregEnCoursVerifieFilte();

    CChampListe* m_pclListe;
    int m_nSurveille = 0;
    CTTableau<STIngnoreNotifSurveille> m_tabIgnore{1, 30};
    // The watch mode asked of the engine (low 3 bits, 0 every operation).
    int m_nMode = 0;
    struct STNoticeEnAttente {
        int64_t llNumEnr;
        int nOperation;
    };
    std::deque<STNoticeEnAttente> m_fileAttente;
    bool m_bReprisePrevue = false;
    // What the watch was started on, to end that very watch.
    INQContextExtended* m_piContexte = nullptr;
    CTString m_sFichier;
};
