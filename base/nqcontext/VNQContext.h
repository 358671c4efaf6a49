// A module's handle on one engine context (INQContext): the engine's
// data-file operations as plain member functions that forward to the held
// context, plus two services of its own: an empty file name means the
// engine's current file, and a block of the module's memory can be bound to
// a file name so that the file's record is copied from the block before each
// write and back into it after each read or positioning that succeeds.
// CNQContext completes it with the table of those bindings. Shared by the
// groupware's compatible store and the ODBC driver.
//
// Every operation needs a held context: without one, or with a file name of
// more than 255 characters (the resolved name's buffer), it refuses at once
// (false, 0, null or the operation's start value) and the engine is not called.
#pragma once
#include <cstdint>

class INQContext;
class CAny;

class CVNQContext {
public:
    // Names of up to this many characters (the resolved-name buffer holds one more).
    static constexpr unsigned nLONGUEUR_NOM_MAX = 255;

    CVNQContext() = default;
    virtual ~CVNQContext();
    CVNQContext(const CVNQContext&) = delete;
    CVNQContext& operator=(const CVNQContext&) = delete;

    // ---- Bindings (abstract here) ----
    virtual bool bAssociate(const wchar_t* pszNom, void* pData, unsigned nTaille) = 0;
    virtual bool bGetAssociation(const wchar_t* pszNom, void** ppData, unsigned* pnTaille) const = 0;
    virtual bool bDeleteAssociation(const wchar_t* pszNom) = 0;
    // Hand a block or a text the engine returned back to it (slot 10); the
    // pointer is cleared.
    virtual void FreeMemory(void** pp);
    virtual void DeleteString(wchar_t** ppsz);

    // ---- Life and access ----
    // Holds the context and takes a reference on it (the caller keeps its
    // own); a context held before is released. bInit: whether one is held.
    void Init(INQContext* piContexte);
    bool bInit(INQContext* piContexte);
    INQContext* piGetNQContext() const { return m_piContexte; }

    // Copies a non-empty pszNom into pszBuffer (nLONGUEUR_NOM_MAX + 1
    // characters), or the engine's current file for a null or empty one;
    // false when the name does not fit or there is no current file.
    bool _GetTableName(wchar_t* pszBuffer, const wchar_t* pszNom);
    // The bound block into the file's record (before a write), the file's
    // record into the bound block (after a read); nothing when unbound.
    void UpdateRecordToKVNQ(const wchar_t* pszNom);
    void UpdateRecordFromKVNQ(const wchar_t* pszNom);

    bool bSetMemoData(const wchar_t* pszFichier, const wchar_t* pszRubrique, const void* pData, unsigned nTaille);
    bool bGetMemoData(const wchar_t* pszFichier, const wchar_t* pszRubrique, const void** ppData,
                      unsigned* pnTaille);

    // ---- Straight forwards (the engine's result unchanged) ----
    bool HAnnuleDeclaration(const wchar_t* pszFichier);
    bool HBloqueNumEnr(const wchar_t* pszFichier, long nEnr, int eMode);
    bool HChangeRep(const wchar_t* pszFichier, const wchar_t* pszRepertoire);
    bool HCreationSiInexistant(const wchar_t* pszFichier, const wchar_t* pszMotDePasse);
    bool HDebloqueNumEnr(const wchar_t* pszFichier, long nEnr);
    bool HDeclareExterne(const wchar_t* pszChemin, const wchar_t* pszAlias, const wchar_t* pszMotDePasse);
    bool HFerme(const wchar_t* pszFichier);
    bool HOuvre(const wchar_t* pszFichier, const wchar_t* pszMotDePasse, int eAcces);
    bool HPasse(const wchar_t* pszFichier, const wchar_t* pszMotDePasse);
    bool HSupprime(const wchar_t* pszFichier, long nEnr);
    // Runs an SQL text under a query name (its result then read by that
    // name); the values set by HParametreRequete fill its parameters.
    bool HExecuteRequeteSQL(const wchar_t* pszRequete, const wchar_t* pszConnexion, int eMode,
                            const wchar_t* pszTexte);
    bool HParametreRequete(const wchar_t* pszRequete, const wchar_t* pszParametre, const CAny* pclValeur);

    // ---- Results through an out value (start value in brackets) ----
    int HEnDehors(const wchar_t* pszFichier);     // (0)
    int HErreurBlocage();                         // (0)
    int HEtat(const wchar_t* pszFichier, long nEnr);  // (0)
    int HTrouve(const wchar_t* pszFichier);       // (0)
    // The lock mode of the file (1031 when the engine leaves it unwritten).
    int HMode(const wchar_t* pszFichier, int eMode, int eMethode);
    int64_t HNbEnr(const wchar_t* pszFichier, unsigned nOptions);
    int64_t HNumEnr(const wchar_t* pszFichier);

    // ---- Reads and positionings: the file's bound block follows ----
    bool HLit(const wchar_t* pszFichier, long nEnr, unsigned nOptions);
    bool HLitPremier(const wchar_t* pszFichier, const wchar_t* pszCle, unsigned nOptions);
    bool HLitDernier(const wchar_t* pszFichier, const wchar_t* pszCle, unsigned nOptions);
    bool HLitSuivant(const wchar_t* pszFichier, const wchar_t* pszCle, unsigned nOptions);
    bool HLitPrecedent(const wchar_t* pszFichier, const wchar_t* pszCle, unsigned nOptions);
    bool HLitRecherchePremier(const wchar_t* pszFichier, const wchar_t* pszCle, const void* pValeur, int nTaille,
                              unsigned nOptions);
    bool HLitRechercheDernier(const wchar_t* pszFichier, const wchar_t* pszCle, const void* pValeur, int nTaille,
                              unsigned nOptions);
    // Resets the whole record buffer (the engine resets every item; pszRubriques "*").
    bool HRAZ(const wchar_t* pszFichier, const wchar_t* pszRubriques);

    // ---- Writes: the file's bound block goes first ----
    bool HAjoute(const wchar_t* pszFichier, unsigned nOptions);
    bool HModifie(const wchar_t* pszFichier, long nEnr, unsigned nOptions);

    // The source's bound block into its record, the engine's copy, then the
    // destination's record into its block. Names are not resolved. The
    // engine's copy takes no item lists: the two texts must be null or empty.
    bool HCopieEnreg(const wchar_t* pszDestination, const wchar_t* pszSource, const wchar_t* pszRubriques1,
                     const wchar_t* pszRubriques2, unsigned nOptions);

    // ---- What the ODBC driver's connections ask (the engine's result
    // unchanged; texts handed back with FreeMemory) ----
    bool HOuvreAnalyse(const wchar_t* pszAnalyse, const wchar_t* pszMotDePasse);
    // The files of a connection (null: of the open analysis), CR LF between.
    bool HListeFichier(wchar_t** ppszListe, const wchar_t* pszConnexion, int nOptions);
    // Whether the last error is a file's password error (false without one).
    bool HErreurMotDePasse();
    bool HInfoServeur(wchar_t** ppszTexte, const wchar_t* pszConnexion, int nInfo);
    bool HNiveauIsolation(const wchar_t* pszConnexion, int nNiveau);
    // A property of a file (a value of any type).
    bool HGetPropriete(CAny* pclValeur, const wchar_t* pszFichier, int nIndice, int nPropriete);
    bool HOuvreConnexion(const wchar_t* pszNom, const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse,
                         const wchar_t* pszServeur, const wchar_t* pszBase, const wchar_t* pszProvider, int nAcces,
                         const wchar_t* pszInfosEtendues, uint32_t nOptions);
    bool HTransactionDebut(const wchar_t* pszJournal, const wchar_t* pszListe, unsigned nOptions);
    bool HTransactionFin(unsigned nFlags);
    bool HTransactionAnnule(unsigned nFlags);

protected:
    // The engine's error state after the last operation: true when it
    // reports none (slot 46 answers 0).
    bool _bSansErreur() const;
    // The resolved name for a read or write, false when refused.
    bool _bResout(wchar_t* pszBuffer, const wchar_t* pszNom);

    INQContext* m_piContexte = nullptr;
};
