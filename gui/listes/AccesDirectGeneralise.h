// The base of a list's direct access: the destination the rows go to, the
// database context (counted through the engine adapter), the source's
// names, and the wrappers of the engine's saved positions. A saved position
// is the engine's 32-bit handle, -1 for none. Every engine call goes through
// CMoteurNQ.
#pragma once
#include <cstdint>
#include <memory>

#include "base/errors/XError.h"
#include "base/strings/Tstring.h"
#include "gui/listes/LigneSaved.h"
#include "gui/moteur/MoteurNQ.h"

class CAny;
class CElemListe;
class IDestRemplissage;
class IObjetBase;
class IObjetEnumerateurSimple;
class IObjetEnumerateurDoubleID;
class IVM;
class INQContextExtended;
struct STElemListe;

class CAccesDirectGeneralise : public IProprietaireElemListe {
public:
    CAccesDirectGeneralise();
    virtual ~CAccesDirectGeneralise();
    CAccesDirectGeneralise(const CAccesDirectGeneralise&) = delete;
    CAccesDirectGeneralise& operator=(const CAccesDirectGeneralise&) = delete;

    // ---- Names of the source ----
    virtual void vSetNomFichierEtRubParcourtForce(const wchar_t* pszFichier, const wchar_t* pszRubrique);
    // The forced file, else the destination's browsed file.
    virtual const wchar_t* _vpszGetNomFicParcourt();
    // The forced item, else the destination's browsed item.
    virtual const wchar_t* _vpszGetNomRubParcourt();
    // Saves the file's current position with the empty item (-1 on failure).
    virtual int32_t hSauvePositionNQ(bool bNoItem);
    // Reads an item of the current record (the error text and a warning 10603
    // when it cannot be read).
    virtual void GetCurrentValRub(CAny* pclValeur, const wchar_t* pszRubrique, IVM* piVM);
    virtual bool _vbLitEtAjoutePremier() { return false; }
    virtual bool _vbLitEtAjouteSuivant() { return false; }
    virtual void _vOnFinRemplissage() {}
    virtual bool _bCodeDeFiltrage() { return false; }
    virtual int _eMosa_DeplaceTantQueFiltreNonVerifie() { return 2; }
    virtual void _vLanceParcourtArrierePlan() {}
    virtual void vMAJRubAffColonneHierarchique(int* pbFait) {
        if (pbFait) *pbFait = 1;
    }

    // ---- Context ----
    // Takes a reference on the new context and gives back the old one's.
    void _SetNQContext(INQContextExtended* piContexte);
    INQContextExtended* piGetNQContext() const { return m_clMoteur.piContexte(); }
    const CMoteurNQ& rclMoteur() const { return m_clMoteur; }
    bool bAvecContexte() const { return static_cast<bool>(m_clMoteur); }
    bool bEstInit() const { return m_bInit != 0; }
    bool bSourceMosa() const { return m_sSourceMosa.nTaille() != 0; }

    // ---- Saved positions ----
    // Saves the current record of the file in the order of the item (*ph -1
    // on failure). The engine's last error is read and dropped after each.
    bool __bHSauveTablePosition(int32_t* ph, const wchar_t* pszFichier, const wchar_t* pszRubrique);
    // Restores: the mode gets the re-read bit unless option 0x4000; 0x2000
    // forces it; option 8 checks first that the position is still valid.
    // With pclErreur, a failed restore copies the engine's error there
    // before it is cleared.
    bool __bHRetourTablePosition(int32_t h, int nMode, unsigned nOptions, CXError* pclErreur = nullptr);
    bool __bHLibereTablePosition(int32_t h);
    bool __bHCopieTablePosition(int32_t* ph, int32_t h);
    // False when either is -1; true when equal; else the engine's answer.
    bool bMemePositionNQ(int32_t hA, int32_t hB);
    bool bRetourPositionNQ(int32_t h) { return __bHRetourTablePosition(h, CMoteurNQ::RETOUR_4, 0); }
    void LiberePositionNQ(int32_t h) { __bHLibereTablePosition(h); }

    // ---- Errors ----
    // Copies the engine's last error into pclErreur when its severity is
    // fatal (3) and answers true.
    bool __bErreurFataleNQ(CXError* pclErreur);
    // The engine's last error message (empty when none).
    CTString _pszLastErrNQ();
    // A fatal engine error met on a path without a caller's error: copied
    // into pclErreur (may be null) and cleared; false when none came.
    bool bErreurFataleRecue(CXError* pclErreur);
    // Keeps the engine's last error for the caller when it is fatal; the
    // engine's error is cleared either way.
    void _GardeErreurFatale();
    // A fatal error is kept for the caller (bErreurFataleRecue).
    bool bErreurFatalePendante() const { return m_bErreurFatale != 0; }
    // Forgets a kept fatal error (the binding ends or starts again).
    void OublieErreurFatale();
    // The value an item that cannot be read shows: the module's text 1.
    static void sMetTexteErreurLecture(CAny* pclValeur);

    // Releases an element's record (its saved position, the row's data):
    // the owner's part of a counted element.
    virtual void LibereElementCache(STElemListe& stElem, unsigned nOptions);
    void vLibereElemListe(STElemListe& stElem) override { LibereElementCache(stElem, 0); }
    // A new element (one reference) owned by this access.
    CElemListe* pclNouvelElement();

    // The record limit handed to the engine after the source is prepared.
    void SetLimiteEnreg(int n) { m_nLimiteEnreg = n; }
    int nGetLimiteEnreg() const { return m_nLimiteEnreg; }

    // Dynamic-object sources, the generalised fill, writing back
    // Positions of dynamic-object rows: the element itself with one
    // reference (-1 for none; 0 and -1 hold nothing).
    static int64_t hSauvePositionMosa(IObjetEnumerateurDoubleID* piEnum, IObjetBase* piObjet);
    static void LiberePositionMosa(int64_t h);
    static IObjetBase* piRetourPositionMosa(int64_t h);
    // Binds to the dynamic object named (the name after its ':') and reads
    // it whole into the destination.
    bool _bInitInternal_Mosa(const wchar_t* pszNom, CXError* pclErreur);
    // The source object (one reference) by name / by the stored name.
    IObjetBase* piGetSourceParcourtMosaFromName(const wchar_t* pszNom, CXError* pclErreur);
    IObjetBase* piGetSourceParcourtMosa(CXError* pclErreur);
    bool _bMosaRempliAvecEnumerateurSimple(IObjetBase* piSource, CXError* pclErreur);
    bool _bMosaRempliAvecEnumerateurDoubleID(IObjetBase* piSource, CXError* pclErreur);
    // One row from an element: false for a null element.
    virtual bool _vbAjouteUneLigneDansParcourtMosa(IObjetBase* piObjet, CXError* pclErreur, int64_t hPosition);
    // Skips the elements the filter code rejects (0 go on, else the code
    // that ends the fill); without filter code 0.
    virtual int _eMosa_DeplaceTantQueFiltreNonVerifie(IObjetEnumerateurSimple* piSimple,
                                                      IObjetEnumerateurDoubleID* piDoubleID, IObjetBase** ppiObjet,
                                                      CXError* pclErreur);
    // An array source's element count, for the destination (list only).
    virtual void _vOnTailleTableauMosa(int64_t) {}
    // A new element made by the source's modifiable collection (null when
    // there is no machine, source or such collection).
    IObjetBase* piCreeNouvelObjetMosa(int64_t llLigne, CXError* pclErreur);
    bool bObjetMosaSauveParLigne() const { return m_bObjetMosaSauveParLigne != 0; }
    const CTString& sGetSourceMosa() const { return m_sSourceMosa; }

    // The generalised access for any destination.
    bool bInitEtRemplis(IDestRemplissage* piDest, int nOptions, INQContextExtended* piContexte, CXError* pclErreur);
    bool _bInitInternal(IDestRemplissage* piDest, int nOptions, INQContextExtended* piContexte, CXError* pclErreur);
    // Opens the browse of the file: false on a fatal error only (left for
    // the caller to copy); other errors are dropped.
    bool _bOuvreFichier();
    bool bRemplirTout(CXError* pclErreur);
    bool _bRemplissagePourModeMemoire(unsigned nOptions, CXError* pclErreur);
    bool bSuiteRemplissagePourModeMemoire(int64_t llLigne, int nNb, CXError* pclErreur);
    bool _bLitEtAjoutePremier(unsigned nOptions, CXError* pclErreur);
    bool _bLitEtAjouteSuivant(int64_t llLigne, CXError* pclErreur);
    bool _bHLitPremier(unsigned nOptions, CXError* pclErreur);
    bool _bHLitSuivant(unsigned nOptions, CXError* pclErreur);
    int _nGetMaxEnregALireEnBlocAuDebut();
    // The position of the current record in the browse order (-1 failed).
    int32_t _hSauvePositionNQParcourt();
    // Tells the destination the fill ended (0 after a failed next read, 1
    // after a failed first read).
    virtual void _vOnFinRemplissage(int) {}
    // Writing back: the destination calls these after a row changed.
    bool bonAjouteElementARemporterDansSource(int64_t llLigne, CXError* pclErreur);
    void onModifElementARemporterDansSource(int64_t llLigne);
    void onSupprimeElementARemporterDansSource(int64_t llLigne, int64_t hPosition);
    bool _bAjouteElementDansFichierNQ(int64_t llLigne, CXError* pclErreur);
    bool _bModifieElementDansFichierNQ(int64_t llLigne, CXError* pclErreur);
    bool _bSupprimeElementDansFichierNQ(int64_t llLigne);
    bool _bAjouteElementDansSourceMosa(int64_t llLigne, CXError* pclErreur);
    // A new element of the browsed dynamic-object source made for a row:
    // written from the row through that destination, then added to the
    // source (a failed write adds nothing); kept by the row when rows keep
    // their elements.
    bool bAjouteElementMosaPourLigne(IDestRemplissage* piDest, int64_t llLigne, CXError* pclErreur);
    bool _bModifieElementDansMosa(int64_t llLigne, CXError* pclErreur);
    bool _bSupprimeElementDansSourceMosa(int64_t hPosition, CXError* pclErreur);
    bool bAjouteObjetDansSourceMosa(IObjetBase* piObjet, int64_t* phPosition, CXError* pclErreur);
    // Positions and facts.
    bool bRetourPosSurElementDansFichierNQ(int64_t llLigne);
    bool bTestSiEnDehorsApres(int64_t llLigne);
    int64_t nGetNbEnregTotal();
    static int _s_eGetTypeRubrique(INQContextExtended* piContexte, const wchar_t* pszFichier,
                                   const wchar_t* pszRubrique);
    static bool s_bRubriqueNumerique(int eType);
    bool bSourceMosaDest();
    bool bSourceNQ();
    void SetChampDest(IDestRemplissage* piDest) {
        if (!m_piDest) m_piDest = piDest;
    }
    IDestRemplissage* piGetDest() const { return m_piDest; }
    // A destination going away first (a table's own)
    void OublieChampDest() { m_piDest = nullptr; }
    // Unbinds (the list's access has its own, fuller forms).
    void RAZTotal() { m_bInit = 0; }
    void Term() {}

protected:
    IDestRemplissage* m_piDest = nullptr;
    int32_t m_bInit = 0;
    CMoteurNQ m_clMoteur;
    CTString m_sSourceMosa;
    IObjetBase* m_piObjetTest = nullptr;
    int32_t m_bObjetMosaSauveParLigne = 0;
    int32_t m_nLimiteEnreg = 0;
    int32_t m_nNbEnregParPas = 1;
    CTString m_sFichierForce, m_sRubriqueForce;
    CXError m_clErreur;
    int32_t m_bErreurFatale = 0;
};
