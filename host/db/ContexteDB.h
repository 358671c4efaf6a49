// The engine context of the stand-in (INQContextExtended): its memo
// operations (slots 667 and 668) read and write the memo store of the
// database. A memo is named by its data file and item; the record is the
// current record of the access attached to the context for that file. A
// memo read gives the stored content (a text memo as UTF-8, a binary memo
// as its bytes), valid until the same item is read or written again through
// the context; a write replaces it in its own transaction (a text memo must
// be UTF-8 whose characters the item's type holds).
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <vector>
#include <string>
#include <utility>

#include "base/abi/INQCompatAnsiUnicode.h"
#include "base/abi/INQContext.h"
#include "base/abi/INQTransaction.h"
#include "host/db/AccesTable.h"
#include "host/db/FichierDB.h"

namespace kvdb {

class CDescriptionFichierDB;

class CValeurRubriqueDB;
class CInfoRubriqueDB;

class CContexteDB final : public INQContextExtended {
public:
    // The code of the last error after a refused memo operation.
    static constexpr int nERREUR_MEMO = 70002;

    explicit CContexteDB(std::shared_ptr<CBase> pBase) : m_pBase(std::move(pBase)) {}
    // The connection whose long transaction takes the memo writes.
    void SetProprietaire(const void* p) { m_pProprietaire = p; }
    ~CContexteDB();

    // The access whose current record the memo operations of its table use
    // (one per table; the caller keeps it alive while attached).
    void Attache(CAccesTable* pAcces);
    void Detache(CAccesTable* pAcces);
    const std::string& sDerniereErreur() const { return m_sErreur; }
    // The virtual machine slot 669 gives (not owned; null when none): the
    // SQL module asks it whether integrity warnings are on and posts them.
    void SetVM(IVM* pi) { m_piVM = pi; }
    IVM* vpiGetVM() override { return m_piVM; }
    // The table manager slot 395 gives (not owned; null when none): the
    // engine's table manager (host/db/moteur) is not part of this library,
    // so the one who makes the context over a database gives it one (a
    // table manager installs itself in the context it makes).
    void SetTableManager(ITableManager* pi) { m_piTableManager = pi; }
    // Who makes the table managers of the contexts given none (the library
    // of the engine's table manager, libkvdbtables, installs itself here
    // when the machine loads it beside this one; null removes it).
    struct SFabriqueGestionnaire {
        // A manager over the database folder (one reference for the caller).
        ITableManager* (*pfnNouveau)(const std::shared_ptr<CBase>& pBase);
        // A data file's logical name and its table, in the manager's
        // database (pBase null) or in pBase.
        void (*pfnDeclareNom)(ITableManager* pi, const std::wstring& sLogique, const std::wstring& sTable,
                              const std::shared_ptr<CBase>& pBase);
        void (*pfnLibere)(ITableManager* pi);
        // The context whose in-memory data files the manager also opens
        // by name (the context that made it; not owned).
        void (*pfnDeclareSourceMemoire)(ITableManager* pi, const CContexteDB* pContexte);
    };
    static void SetFabriqueGestionnaire(const SFabriqueGestionnaire* pst);
    // 395: the manager given, else one of the context's own over the
    // database of its declared data files, else of the open analysis (772);
    // null without a maker, or with neither files nor analysis. Every
    // declared file's logical name is declared on it (again only when they
    // changed) with the database the file is in, so that a text reaches
    // each file where it is, whatever database the others are in; with an
    // analysis, its tables under their names, each read from the data
    // file "<table>.fic" of the directory 69 placed it in when there is
    // one, else from the analysis's database (a data file declared under
    // the same name comes first). The manager stays on its database while
    // a name is there; when none is left, the files' database (the first
    // one's) gets its own. A manager the files have left is kept while the
    // context lives, since what it made (a result still held) calls back
    // into it, and it serves again when the files come back; each table
    // is read from its file's header only when that file changed (its
    // identity, size or modification time). Under a transaction of the
    // context (bHTransactionDebut) the manager handed out has a
    // transaction of its own begun, which the context's end commits or
    // undoes with it: what SQL statements write through the manager, in
    // whichever database, is part of the context's transaction.
    ITableManager* vpiGetTableManager() override;
    // 780, 781: what its table manager says (0 and false without one).
    int64_t vllGetNbEnregistrementsAffectes() override;
    bool vbGetVariable(int nVariable, CAny* pclValeur) override;

    // A context handed out as the engine's "NQContextExtended" (proxy 72):
    // no database of its own (its data files are reached by path), one
    // reference for the caller, freed by its last release.
    static CContexteDB* pNouveauContexteLibre();
    uint32_t vdwRelease() override {
        const uint32_t n = --m_nReferences;
        if (n == 0 && m_bLibereSeul) delete this;
        return n;
    }
    void vLibereTexte(wchar_t* pszTexte) override { delete[] pszTexte; }
    int vnGetLastErrorCode() override { return m_nDerniereErreur; }
    uint32_t vdwAddRef() override { return ++m_nReferences; }
    // 264: the last error as an error object (the code of slot 46 and the
    // engine's text), owned by the context and refilled at each call; null
    // after a success or when no error maker is installed.
    CXError* vpclGetLastError() override;
    // 741, a module's error kept as the last error until the next
    // operation (through the installed maker's copy; false without one).
    bool vbPrendErreur(const CXError* pclErreur) override;
    // ---- Connections and the groupware's file preparation ----
    // 457: the description of a connection described with DecritConnexion
    // (names compared without case), null for any other name.
    INQDescriptionConnexion* vpiGetDescriptionConnexion(const wchar_t* pszNom) override;
    // 666: the opening is recorded and succeeds, unless a test set an error
    // code (SetErreurConnexion), which it then leaves as the last error
    // (slots 46 and 264). A connection to a database server the stand-in
    // serves (DeclareServeur) opens its database there: the files that 215
    // associates with the connection then live in that database's folder
    // (27 gives their directory inside it). A connection to a server the
    // stand-in does not serve is only recorded.
    bool vbOuvreConnexion(const wchar_t* pszNom, const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse,
                          const wchar_t* pszServeur, const wchar_t* pszBase, const wchar_t* pszProvider, int nAcces,
                          const wchar_t* pszInfosEtendues, uint32_t nOptions, uint32_t nOptionsPlus) override;
    // 216: the description kept as DecritConnexion keeps it, unless a test
    // set an error code (SetErreurDescription), left as the last error.
    bool vbHDecritConnexion(const wchar_t* pszNom, const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse,
                            const wchar_t* pszServeur, const wchar_t* pszBase, const wchar_t* pszProvider, int nAcces,
                            const wchar_t* pszInfosEtendues, uint32_t nOptions) override;
    void SetErreurDescription(int nCode) { m_nErreurDescription = nCode; }
    // 68, 96, 575: recorded (ParametresGroupware), true; 96 gives the
    // parameter's previous value (0 the first time).
    bool vbHPrepareAcces(int* pnSortie, int n1, int n2, int n3) override;
    bool vbHParametre(int* pnAncien, const wchar_t* pszFichier, int nParametre, int nValeur) override;
    bool vbHOptionServeur(const wchar_t* pszFichier, int nOption, int n1, int n2, int n3) override;
    // 103: the password of a declared file, or of every one ("*").
    bool vbHPasse(const wchar_t* pszFichier, const wchar_t* pszMotDePasse) override;
    // ---- What the replication engine asks (765-769) ----
    // 765: every record of a declared data file that exists on disk
    // removed, the file and its table kept (70008 when it does not exist
    // yet); 766: the file made again, empty (596; created when missing). 767: the two access texts kept
    // (TextesAcces). 768: the file declared at its path as 36 does, once
    // its connection is described (216; 70008 naming the connection
    // otherwise), and taken as a server's file (source kind 79). 769: the
    // condition "item = value" (a number, or a text between one pair of
    // quotes; spaces around) filters the walks as 700 does with both bounds
    // the value, and answers the item as the browse key; any other
    // condition is refused (70034; 70202 for an item no key begins with).
    bool vbHVideFichier(const wchar_t* pszFichier, int n) override;
    bool vbHRecreeFichierVide(const wchar_t* pszFichier) override;
    bool vbHTextesAcces(const wchar_t* pszTexte1, const wchar_t* pszTexte2) override;
    const std::vector<std::wstring>& TextesAcces() const { return m_textesAcces; }
    bool vbHDeclareFichierConnexion(const wchar_t* pszChemin, const wchar_t* pszFichier,
                                    const wchar_t* pszConnexion) override;
    bool vbHFiltreCondition(wchar_t** ppszCle, const wchar_t* pszFichier, const wchar_t* pszCondition) override;

    // ---- What the ODBC driver's connections ask (772-779,
    // ContexteServeurDB.cpp) ----
    // 772: a database folder written by kvdbload is the analysis: its
    // tables are the files it describes (70008 for a folder that holds no
    // database). 773, in name order, with no connection: those tables
    // (option 256; none for the others); with a connection opened on a
    // server folder (666): the data files of its database (option 256,
    // without ".fic"; none for the views and the second listing).
    // HChangeRep (69) on a table of the
    // analysis that is not declared keeps its directory (which must exist).
    // 774: whether the last error is a password error (nERREUR_MOT_DE_PASSE).
    // 775: 2 the server folder's "version.txt" (its first line), 3 its
    // databases (its sub-folders, in name order) separated by tabs.
    // 776: the level kept (NiveauIsolation). 777-779: the transaction
    // driver below.
    static constexpr int nERREUR_MOT_DE_PASSE = 70021;
    bool vbHOuvreAnalyse(const wchar_t* pszAnalyse, const wchar_t* pszMotDePasse) override;
    bool vbHListeFichierConnexion(wchar_t** ppszListe, const wchar_t* pszConnexion, int nOptions) override;
    bool vbHErreurMotDePasse(int* pbMotDePasse) override;
    bool vbHInfoServeur(wchar_t** ppszTexte, const wchar_t* pszConnexion, int nInfo) override;
    bool vbHNiveauIsolation(const wchar_t* pszConnexion, int nNiveau) override;
    bool vbHTransactionDebut(const wchar_t* pszJournal, const wchar_t* pszListe, unsigned nOptions) override {
        return bHTransactionDebut(pszJournal, pszListe, nOptions);
    }
    bool vbHTransactionFin(unsigned nFlags) override { return bHTransactionFin(nFlags); }
    bool vbHTransactionAnnule(unsigned nFlags) override { return bHTransactionAnnule(nFlags); }
    int nGetNiveauIsolation() const { return m_nNiveauIsolation; }
    const std::vector<std::wstring>& TablesAnalyse() const { return m_tabTablesAnalyse; }
    // The server folder of a connection opened on one ("" otherwise), and
    // its database's folder.
    std::string sDossierServeur(const wchar_t* pszConnexion) const;
    std::string sDossierBaseServeur(const wchar_t* pszConnexion) const;

    struct CConnexionDB final : public INQDescriptionConnexion {
        std::wstring sNom, sUtilisateur, sMotDePasse, sServeur, sBase, sProvider, sInfosEtendues;
        int nAcces = 0;
        uint32_t nOptions = 0, nOptionsPlus = 0;
        const wchar_t* vpszGetUtilisateur() override { return sUtilisateur.c_str(); }
        const wchar_t* vpszGetMotDePasse() override { return sMotDePasse.c_str(); }
        const wchar_t* vpszGetServeur() override { return sServeur.c_str(); }
        int vnGetAcces() override { return nAcces; }
        const wchar_t* vpszGetProvider() override { return sProvider.c_str(); }
        const wchar_t* vpszGetInfosEtendues() override { return sInfosEtendues.c_str(); }
        uint32_t vnGetOptions() override { return nOptions; }
        const wchar_t* vpszGetBase() override { return sBase.c_str(); }
        uint32_t vnGetOptionsPlus() override { return nOptionsPlus; }
    };
    void DecritConnexion(const CConnexionDB& c);
    // ---- The database servers the stand-in serves (access kind 12) ----
    // A server's name ("host:port", compared without case) served from a
    // local folder, one sub-folder per database (made when a connection
    // first opens it; a database name must be a plain name, else the
    // opening fails with 70003). Process-wide, as a server is.
    static void DeclareServeur(const std::wstring& sServeur, const std::string& sDossier);
    static void RetireServeur(const std::wstring& sServeur);
    // The statements run on a connection whose provider is the AS/400 access
    // provider ("KorvanAS400"; no such server here): recorded in order as
    // "<connection>|<mode>|<text>" and answered as done, except a CREATE
    // TABLE of a table made before on that server and database (in this
    // process), which fails with 70004 as an existing table does.
    const std::vector<std::wstring>& RequetesConnexion() const { return m_tabRequetesConnexion; }
    void SetErreurConnexion(int nCode) { m_nErreurConnexion = nCode; }
    // The openings of slot 666, in order ("name,user,server,base" each).
    const std::vector<std::wstring>& ConnexionsOuvertes() const { return m_connexionsOuvertes; }
    // What slots 68, 96, 215 ("*"), 575 were given, in order, as
    // "slot:arguments".
    const std::vector<std::wstring>& ParametresGroupware() const { return m_parametresGroupware; }
    bool vbLitMemo(const wchar_t* pszFichier, const wchar_t* pszRubrique, const uint8_t** ppbyContenu,
                   uint32_t* pnTaille) override;
    bool vbEcritMemo(const wchar_t* pszFichier, const wchar_t* pszRubrique, const void* pData,
                     uint32_t nTaille) override;
    // CREATE TABLE and DROP TABLE (slots 670-674): a declaration keeps a
    // copy of the description's table (read through the reader the table
    // manager installs); creating makes the table in the database
    // (CBase::bCreeTable); deleting drops it (CBase::bSupprimeTable) unless
    // a view of the catalogue reads it (CBase::tabVuesDependantes). A
    // refusal sets the last error (code nERREUR_FICHIER, message in
    // sDerniereErreur).
    static constexpr int nERREUR_FICHIER = 70003;
    bool vbDeclareDescription(INQTableDescription* piDescription) override;
    int vnFichierExiste(const wchar_t* pszNom) override;
    void vLibereDeclaration(const wchar_t* pszNom) override;
    bool vbCreeFichier(const wchar_t* pszNom, int n) override;
    bool vbSupprimeFichier(int n, const wchar_t* pszNom) override;
    void SetLecteurDescription(const STable* (*pfn)(INQTableDescription*)) { m_pfnLecteur = pfn; }

    // ---- Data files by logical name (ContexteFichiersDB.cpp) ----
    // The operations the transactions module calls, over data files reached
    // by their physical path (CFichierDB). A declared file has a record
    // buffer, a current record and the records it keeps locked. Writes with
    // option bit 0x10 (0x90, 0x410) keep their record locked; setting 22 is
    // the number of lock attempts, 10 ms apart; a conflict sets the last
    // error nERREUR_BLOCAGE and slot 47's answer.
    static constexpr int nERREUR_BLOCAGE = 70010;
    static constexpr int nERREUR_INTROUVABLE = 70008;
    // A conflict met by a write of an undo (option bit 0x10000000).
    static constexpr int nERREUR_BLOCAGE_ANNULATION = 70015;
    // Opening a data file whose items differ from its description.
    static constexpr int nERREUR_STRUCTURE = 70016;
    // A previous or next record asked with no walk to move in (after a read
    // by number).
    static constexpr int nERREUR_SANS_POSITION = 70019;
    // Failures the stand-in never meets by itself, for the tests of their
    // callers (index errors 70021, 70046, 70052, 70302; 70100 for a repair
    // that needs the file closed): the next nFois calls through context
    // position nPosition fail with nCode. Position 117 (repair) consumes
    // its own; a repair that succeeds ends what is left of the index
    // errors of the other positions.
    // nCode nLEVEE makes those calls throw (std::runtime_error) instead, as
    // an engine that raises its error.
    // nApres: the first nApres calls through the position pass, then the
    // nFois next fail (the n-th record of a copy, of a loop of adds).
    static constexpr int nLEVEE = -1;
    void SimuleErreur(int nPosition, int nCode, int nFois, int nApres = 0);

    // ---- What the controls ask (items, searches, filters, handles) ----
    // The engine's error codes that callers compare, and what the stand-in
    // means by each (the condition that raises it says so too):
    //   70007 a saved-position handle unknown or already freed;
    //   70018 an element index outside the item's dimension;
    //   70019 (nERREUR_SANS_POSITION) a step with no walk to move in, or
    //         the current record asked for with none (out of range);
    //   70008 a record missing, or a negative record number;
    //   70021, 70052 index errors (injected only, SimuleErreur);
    //   70034 a value that the item's type cannot hold;
    //   70100 a repair that needs the file closed (injected only);
    //   70150 a filter suspended or resumed that is not there to be;
    //   70199 an item object whose file was closed, forgotten or declared
    //         again since it was given;
    //   70202 an item the file does not have, or a search, walk or filter
    //         on an item that no key begins with;
    //   70311 also a file property the stand-in does not hold;
    //   70311 an item attribute the stand-in does not hold (all but 92);
    //   73001 a virtual machine's end call without its begin call.
    static constexpr int nERREUR_POSITION_INCONNUE = 70007;
    static constexpr int nERREUR_INDICE = 70018;
    static constexpr int nERREUR_CONVERSION = 70034;
    static constexpr int nERREUR_FILTRE = 70150;
    static constexpr int nERREUR_OBJET_PERIME = 70199;
    static constexpr int nERREUR_SANS_CLE = 70202;
    static constexpr int nERREUR_ATTRIBUT = 70311;
    static constexpr int nERREUR_CROCHET_VM = 73001;
    // The members of an enumeration (type 42) or combination (43) item of a
    // declared file, as its description gives them (name, value).
    bool bSetMembres(const wchar_t* pszFichier, const wchar_t* pszRubrique,
                     std::vector<std::pair<std::wstring, int64_t>> tabMembres);
    // Whether the file's filter is suspended now (42 to 43).
    bool bFiltreSuspendu(const wchar_t* pszFichier);
    // Saved-position handles alive (leak checks).
    size_t nPositionsVivantes() const { return m_mapPositions.size(); }
    // 41: the filter's item; 42, 43: the filter suspended and resumed
    // around a search (92 then ignores it).
    bool vbHGetFiltre(wchar_t** ppszRubrique, const wchar_t* pszFichier) override;
    bool vbHSuspendFiltre(const wchar_t* pszFichier, const wchar_t* pszRubrique) override;
    bool vbHRepriseFiltre(const wchar_t* pszFichier, const wchar_t* pszRubrique) override;
    // 48: 2000 clears the last error; other information is not kept.
    bool vbHInfoErreur(int nInfo, CAny* pclInfo) override;
    // 92: the first record whose item equals the value (read as the item's
    // type through the converter), within the filter unless suspended; the
    // two option words of the controls search alike (equality in the
    // order of the item's key, which folds texts as the key declares).
    bool vbHLitRecherchePremierValeur(const wchar_t* pszFichier, const wchar_t* pszRubrique, const CAny* pclValeur,
                                      uint64_t nOptions) override;
    // 120-123: handles. A handle keeps the record number, the walk's item
    // and (option 0) a copy of the record buffer. Restore modes: 2 the
    // current record and walk come back, the buffer is left; 3 the buffer
    // comes back too (the copy, else the record read again); 4 as 3, then
    // the handle is freed; 6 as 2, the handle kept; 8 added reads the record
    // again whatever was kept. A handle is valid while known and its
    // record live.
    bool vbHSauvePositionHandle(uint32_t* pnPosition, const wchar_t* pszFichier, const wchar_t* pszRubrique,
                                unsigned nOptions) override;
    bool vbHRetourPositionHandle(const wchar_t* pszFichier, uint32_t nPosition, int nMode) override;
    bool vbHLiberePosition(uint32_t nPosition) override;
    bool vbHPositionValide(int* pbValide, uint32_t nPosition) override;
    // 124, 125: the machine of slot 669 for the bracket's length (nested
    // brackets stack; an end must name the machine of the last begin).
    bool vbDebutVM(IVM* piVM) override;
    bool vbFinVM(IVM* piVM) override;
    // 262: as 260.
    INQValeurRubrique* vpiGetValeurRubriqueTemporaire(const wchar_t* pszFichier, const wchar_t* pszRubrique) override;
    // Declares a data file under a logical name: its path and its items.
    bool bDeclareFichierDonnees(const std::wstring& sNom, const std::string& sChemin, const STable& t);
    // The record buffer of a declared file (one value per item).
    std::vector<SValeur>* ptabBuffer(const wchar_t* pszFichier);

    bool vbHAjoute(const wchar_t* pszFichier, uint64_t nOptions) override;
    // ---- The record buffer back to the items' default values ----
    bool vbHRAZ(const wchar_t* pszFichier) override;
    bool vbHOublieDescription(const wchar_t* pszFichier) override;
    bool vbHBloque(const wchar_t* pszFichier, int64_t llNumEnr, int nMode) override;
    bool vbHCreationSiInexistant(const wchar_t* pszFichier, const wchar_t* pszMotDePasse) override;
    bool vbHDeclareFichier(const wchar_t* pszAlias, const wchar_t* pszChemin, const wchar_t* pszMotDePasse) override;
    bool vbHDebloque(const wchar_t* pszFichier, int64_t llNumEnr) override;
    bool vbHEnDehors(int* pbEnDehors, const wchar_t* pszFichier) override;
    bool vbHErreurBlocage(int* pbBlocage) override;
    bool vbHEtat(int* pnEtat, const wchar_t* pszFichier, int64_t llNumEnr) override;
    bool vbHFerme(const wchar_t* pszFichier) override;
    bool vbHLit(const wchar_t* pszFichier, int64_t llNumEnr, uint64_t nOptions) override;
    bool vbHModifie(const wchar_t* pszFichier, int64_t llNumEnr, uint64_t nOptions) override;
    bool vbHModifieOptions(const wchar_t* pszFichier, int64_t llNumEnr, uint64_t nOptions) override;
    bool vbHNbEnr(int64_t* pnNombre, const wchar_t* pszFichier, int nMode) override;
    bool vbHNumEnr(int64_t* pllNumEnr, const wchar_t* pszFichier) override;
    bool vbHOuvre(const wchar_t* pszFichier, const wchar_t* pszMotDePasse, int nMode) override;
    bool vbHSupprime(const wchar_t* pszFichier, int64_t llNumEnr) override;
    bool vbHSupprimeOptions(const wchar_t* pszFichier, int64_t llNumEnr, uint64_t nOptions) override;
    bool vbHTrouve(int* pbTrouve, const wchar_t* pszFichier) override;
    bool vbHGetParametre(int64_t* pnValeur, int nParametre) override;
    bool vbHSetParametre(int nParametre, int64_t nValeur) override;
    bool vbHDebloqueTransaction(const wchar_t* pszFichier, int64_t llNumEnr) override;
    bool vbHCreation(const wchar_t* pszFichier, const wchar_t* pszMotDePasse, unsigned nMode) override;
    bool vbHReindexe(const wchar_t* pszFichier, int, int, int, int) override;
    // 247: a filter item = 32-bit value on a keyed item (its text given
    // back through slot 10); 40: the filter off. 90: the last record under
    // the filter in the order of an item; 91, 95 and 107 then step through
    // the filtered records in that order.
    bool vbHFiltreRubrique(wchar_t** ppszFiltre, const wchar_t* pszFichier, const wchar_t* pszRubrique,
                           const CAny* pclValeur, int, int) override;
    bool vbHDesactiveFiltre(const wchar_t* pszFichier, int) override;
    bool vbHLitDernierFiltre(const wchar_t* pszFichier, const wchar_t* pszRubrique, uint64_t nOptions) override;
    // Crosses a record out (state 32), with the transaction hooks of type 18
    // (the engine's cross-out has no position the module calls).
    bool bHRaye(const wchar_t* pszFichier, int64_t llNumEnr);
    // The password of a data file (given at 36 or here), which the
    // utilities object of proxy 79 gives the transactions module.
    void SetMotDePasse(const wchar_t* pszFichier, const wchar_t* pszMotDePasse);
    const std::wstring* psGetMotDePasse(const wchar_t* pszFichier);
    // 381: the character-set settings, once given here (none before): the
    // pair (mode, code) their 221 fills.
    void SetCompatAnsiUnicode(int nMode, int nCode);
    INQCompatAnsiUnicode* vpiGetCompatAnsiUnicode() override;
    // ---- Transaction driver ----
    // The transactions module's object (proxy 141 of component 14) asked of
    // the library shop at the first begin and kept; around each add (type
    // 0), modify (3 at 97, 16 at 637), cross-out (18) and delete (21) of a
    // data file that the object manages now (bGestionActive: never the
    // module's own files, which it writes with its switch off) the context
    // calls its before-hook (with the record's stored form and its memos
    // in order before a modify, cross-out or delete, and for an add the
    // number the new record will take, reserved first; 0x4000000 for a
    // write inside another), the write, and its after-hook or failure
    // hook. A refusing before-hook refuses the write. The record written
    // stays locked until the transaction unlocks it (373).
    void SetLibShop(ILibShop* pi) { m_piLibShop = pi; }
    bool bHTransactionDebut(const wchar_t* pszJournal, const wchar_t* pszListe, unsigned nOptions);
    bool bHTransactionFin(unsigned nFlags);
    bool bHTransactionAnnule(unsigned nFlags);
    INQTransaction* piGetTransaction() const { return m_piTransaction; }

    // Values as CAny cross this library through two functions of its owner
    // (a program that holds the base library installs them): a wide text
    // into a value, and a value as wide text (false when it has none).
    // Optionally, typed values: a value of an item into a value (the
    // engine's type code of nTypeMoteurDepuisType; NULL for a database
    // null), and a value as an item type's value (false when it cannot
    // be); without them values cross as texts.
    struct SConvertisseur {
        void (*pfnEcritTexte)(CAny* pclValeur, const wchar_t* pszTexte);
        bool (*pfnLitTexte)(const CAny* pclValeur, std::wstring* psTexte);
        void (*pfnEcritValeur)(CAny* pclValeur, const SValeur& v, int nTypeMoteur) = nullptr;
        bool (*pfnLitValeur)(const CAny* pclValeur, int nType, SValeur* pv) = nullptr;
    };
    static void SetConvertisseur(const SConvertisseur* pst);
    // Error objects (slot 264) cross it the same way: its owner installs
    // how to make one, fill it with a code and a text, and free it
    // (kvdbmoteur's InstalleFabriqueErreurBase installs the base library's).
    struct SFabriqueErreur {
        CXError* (*pfnCree)();
        void (*pfnRemplit)(CXError* pclErreur, int nCode, const wchar_t* pszMessage);
        void (*pfnLibere)(CXError* pclErreur);
        // When given, called after pfnRemplit with the error's severity
        // (nGravite): 3 fatal, 2 not fatal.
        void (*pfnGravite)(CXError* pclErreur, int nGravite) = nullptr;
        // A module's error taken whole (slot 741).
        // When given: resets the first error, then copies the second into it
        // (null: stays reset); answers the user error code of the copy.
        int (*pfnCopie)(CXError* pclCible, const CXError* pclSource) = nullptr;
    };
    // The severity of an engine error code: fatal (3) for a failure of the
    // file itself (70003 a file not declared, a write the store refused or
    // a data file whose database is damaged or cut short, 70008 a file
    // missing, 70016 a file whose items differ, the
    // index errors 70021, 70046, 70052, 70302), not fatal (2) for the rest
    // (a handle, a step, a value, a lock, a filter ...). A record missing
    // (70008 from a read by number or a restore whose record is gone) is
    // not fatal either: nGraviteDerniere gives the last error's.
    static int nGravite(int nCode);
    int nGraviteDerniere() const;
    static void SetFabriqueErreur(const SFabriqueErreur* pst);
    // 291: properties 1 (physical name), 2 (directory) and 93 (protection)
    // of a declared file, as text values, and 12 (the source kind) as an
    // integer: nTYPE_FICHIER for a data file, nTYPE_REQUETE for a query
    // source prepared at 692; 215 sets the protection.
    bool vbHGetPropriete(CAny* pclValeur, const wchar_t* pszFichier, int nIndice, int nPropriete) override;
    bool vbHSetProtection(const wchar_t* pszFichier, const wchar_t* pszTexte) override;
    // 619: a declared file's structure (opaque, valid while it stays
    // declared); 370: a description with its items; 30: the record buffer
    // copied into another file's with the same items; 371: a record's
    // stored form (as the stand-in encodes it) into the record buffer.
    void* vpGetStructureFichier(const wchar_t* pszFichier) override;
    // 576: a declared name; 235: file options (accepted); 27: the directory
    // of a declared file (its path moves there).
    bool vbHVerifieNomFichier(const wchar_t* pszFichier) override { return pFichier(pszFichier) != nullptr; }
    bool vbHSetOptionsFichier(const wchar_t* pszFichier, uint64_t) override { return pFichier(pszFichier) != nullptr; }
    bool vbHSetRepertoire(const wchar_t* pszFichier, const wchar_t* pszRepertoire) override;
    INQDataSourceDescription* vpiDescriptionDepuisStructure(void* pStructure) override;
    bool vbHCopieEnreg(const wchar_t* pszDestination, const wchar_t* pszSource, int, int, uint64_t) override;
    bool vbHSetEnregAvant(const wchar_t* pszFichier, const void* pEnreg, unsigned nTaille, const void*,
                          unsigned) override;
    // 372: the n-th memo item of the record buffer from a memo before-value
    // (one value in its stored form, as the transaction driver hands it);
    // 380: a memo's information (the stand-in keeps none: accepted).
    bool vbHSetMemoAvant(const wchar_t* pszFichier, int nMemo, const void* pData, unsigned nTaille) override;
    bool vbHSetInfoMemoAvant(const wchar_t* pszFichier, int nMemo, const void* pData, unsigned nTaille) override;
    // Descriptions of the stand-in (DescriptionFichierDB.h): declared as a
    // data file at the path they give; 261 describes a declared file (its
    // extension, and an identifier that its path gives).
    // A description of kind 1 (94) declares an in-memory data file under its
    // name instead: its table for the table manager (pTableMemoire), no
    // file on disk; declaring the name again replaces it.
    bool vbHDeclareDescriptionFichier(INQDataSourceDescription* piDescription) override;
    // The in-memory data file of that name (ignoring case), null when none.
    const STable* pTableMemoire(const wchar_t* pszFichier) const;
    // 530: an in-memory data file, or a declared one (its record buffer
    // and position reset), starts again.
    bool vbHRepartFichier(const wchar_t* pszFichier) override;
    bool vbHAjouteRubriqueDescription(INQDataSourceDescription* piDescription, INQItemDescription* piRubrique) override;
    INQDataSourceDescription* vpiGetDescriptionFichier(const wchar_t* pszFichier) override;
    // ---- Links and the AS/400 recorder (ContexteDescriptionDB.cpp) ----
    // 763: a link description (LiaisonDB.h) kept with the analysis; refused
    // (70003) when its source or linked file is not declared or an item it
    // names is not an item of its file. No AS/400 server exists here: the
    // extended-information texts of the files declared through 257 (and of
    // their items) are recorded, in order, for the tests.
    bool vbHAjouteLiaison(INQLinkDescription* piLiaison) override;
    struct SLiaisonDB {
        std::wstring sNom, sSource, sLie, sRubriqueSource, sRubriqueLiee;
        std::vector<int> tabReglages;  // in the order the six operations were called
    };
    const std::vector<SLiaisonDB>& tabLiaisons() const { return m_tabLiaisons; }
    struct SInfoEtendueDB {
        std::wstring sFichier, sRubrique, sTexte;  // sRubrique empty for the file's own
    };
    const std::vector<SInfoEtendueDB>& tabInfosEtendues() const { return m_tabInfosEtendues; }
    // The four settings given to the last declared description of a file (empty when none).
    std::vector<int> tabReglagesFichier(const std::wstring& sFichier) const;
    bool vbHLitRecherchePremier(const wchar_t* pszFichier, const wchar_t* pszRubrique, const void* pValeur, int nTaille,
                                uint64_t nOptions) override;
    bool vbHLitRechercheDernier(const wchar_t* pszFichier, const wchar_t* pszRubrique, const void* pValeur, int nTaille,
                                uint64_t nOptions) override;
    bool vbHRechercheDernier(const wchar_t* pszFichier, const wchar_t* pszRubrique, const void* pValeur, int nTaille,
                             uint64_t nOptions) override;
    bool vbHLitSuivant(const wchar_t* pszFichier, const wchar_t* pszRubrique, uint64_t nOptions) override;
    bool vbHLitPrecedent(const wchar_t* pszFichier, const wchar_t* pszRubrique, uint64_t nOptions) override;
    bool vbHPrecedent(const wchar_t* pszFichier, const wchar_t* pszRubrique, uint64_t nOptions) override;
    bool vbHSauvePosition(int64_t* pnPosition, const wchar_t* pszFichier) override;
    bool vbHRetourPosition(const wchar_t* pszFichier, int64_t nPosition, int nOptions) override;
    // The value of an item of the record buffer as bytes (slots 6, 8, 14,
    // 24 of the value object; integers little-endian, 8-bit texts one byte
    // a character). Slots 7 and 9, values as CAny, are not answered.
    INQValeurRubrique* vpiGetValeurRubrique(const wchar_t* pszFichier, const wchar_t* pszRubrique) override;

    // ---- The direct access's walks, proportions and counts (678-693) ----
    // A walk follows the key whose first component is the item, or the key
    // of that name; an empty item, or the pseudo item U+0004
    // "OBJ_ORDER_THEN_BEST_KEY" U+0004, walks in record order; an item with
    // neither fails with 70202. Removed records are never met (their key
    // entries go with them), those removed while a walk goes on included:
    // its steps see what was written since it began, and a walk standing on
    // a record removed meanwhile goes on at the records around it. A walk
    // that passed an end comes back on the last (first) record of the item
    // asked when it steps back. Steps (91, 95, 107, 680, 681) along an item
    // walk its key from the current record (after a read by number, or a
    // walk along another item); an empty item goes on with the walk
    // standing. 99 answers 0 and 53 (for 0) fails out of range. 680 and 107
    // move without reading (89 with 0 then reads the
    // record and the walk goes on); 681 steps n times, reads the record it
    // stops on and counts the steps made. These walks take the whole file:
    // the filter of 247 is walked through 90. Option words are accepted as
    // given (128, 8192, 0x400000, 8320, 1041).
    // Thousandths: the record of rank r (from 0, in the item's order) among
    // c records has thousandth r * 1000 / c + 1 (at most 1000); positioning
    // at thousandth p reads the record of rank ceil((p - 1) * c / 1000)
    // (p clamped to 1..1000; the last record when that passes the end).
    // Both count ranks by walking the key (linear in the rank); asking the
    // thousandth leaves the walk where it is. Under a filter (247 or 700,
    // not suspended) ranks and counts are those of the records it keeps
    // along the item's key, or of the filtered walk of 90 in its order.
    static constexpr int nTYPE_FICHIER = 61;  // a classic indexed file
    static constexpr int nTYPE_REQUETE = 57;  // a query's result
    bool vbHLitPremier(const wchar_t* pszFichier, const wchar_t* pszRubrique, uint64_t nOptions) override;
    bool vbHLitDernier(const wchar_t* pszFichier, const wchar_t* pszRubrique, uint64_t nOptions) override;
    bool vbHSuivant(const wchar_t* pszFichier, const wchar_t* pszRubrique, uint64_t nOptions) override;
    bool vbHAvance(int64_t* pnDeplaces, const wchar_t* pszFichier, const wchar_t* pszRubrique, int64_t n,
                   uint64_t nOptions) override;
    bool vbHFinParcours(int, const wchar_t* pszFichier, int, int, int, int) override;
    bool vbHNumEnrPosition(int64_t* pllNumEnr, uint32_t nPosition) override;
    bool vbHCopiePosition(uint32_t* pnCopie, uint32_t nPosition) override;
    bool vbHMemePosition(int* pbMeme, uint32_t nPosition1, uint32_t nPosition2) override;
    bool vbHGetMillieme(int* pnMillieme, const wchar_t* pszFichier, const wchar_t* pszRubrique) override;
    bool vbHPositionneMillieme(const wchar_t* pszFichier, const wchar_t* pszRubrique, int nMillieme,
                               uint64_t nOptions) override;
    // The stand-in keeps its count: it counts by itself, at once, and no
    // count goes on. An item's order needs a full browse only while the
    // file's filter applies.
    bool vbHInfoComptage(int* pbAutonome, int64_t* pnCompte, int* pbEnCours, const wchar_t* pszFichier) override;
    bool vbHCompteParParcours(int* pbParcours, const wchar_t* pszFichier, const wchar_t* pszRubrique) override;
    bool vbHDeplacementCompte(int* pbSupporte, const wchar_t* pszFichier) override;
    // Kept for the file (the stand-in's walks are not cut by it).
    bool vbHSetLimiteEnreg(const wchar_t* pszFichier, int nLimite) override;
    int nLimiteEnreg(const wchar_t* pszFichier);
    // A query record (version 1, compatible since 1, parse flags 128, flags
    // 0 or 8192) for a declared file prepares that file (its parse item
    // must be walkable); for another name with a query description whose
    // engine name is a declared file, the query's name is declared as a
    // source over that file's records (kind nTYPE_REQUETE), prepared again
    // when reinitialised. Anything else fails with 70003 (fatal).
    bool vbHPrepareSource(const IQueryExecution* piExecution) override;
    bool vbHLibereRequete(IVM* piVM, const wchar_t* pszNom) override;

    // ---- Queries of the analysis (RequetesDB.cpp) ----
    // A query saved under a name is an SQL text that the engine has the SQL
    // module run when a source is prepared from it (692, with no query
    // description): its result becomes a source of that name (kind
    // nTYPE_REQUETE) whose items are the result's columns, walked in the
    // result's order (empty item; it has no key), until 693 frees it or the
    // query is prepared again with reinitialisation. The rows are kept in a
    // data file of the context's own temporary folder, removed with the
    // context. A text the SQL module refuses fails the preparation with
    // nERREUR_REQUETE and the module's message as the last error (264).
    static constexpr int nERREUR_REQUETE = 70004;
    // The result of one SQL text: its columns as the items of a table
    // (names and item types) and its rows, one value per column.
    struct SResultatRequeteDB {
        STable t;
        std::vector<std::vector<SValeur>> tabLignes;
    };
    // Who runs SQL texts for the engine (the host's SQL session over the
    // same database); false with the module's message.
    class IExecuteurRequetesDB {
    public:
        virtual bool bExecute(const std::wstring& sTexte, SResultatRequeteDB* pr, std::wstring* psErreur) = 0;
        // The same with the values of the text's parameters ({name}), each
        // as its text, and the declared data files the text names: their
        // database folder (".kvdb"; empty when it names none) and, for each,
        // its logical name and its table in that database. A runner without
        // parameters refuses a text that has some.
        using TabParametres = std::vector<std::pair<std::wstring, std::wstring>>;
        struct SFichiersTexte {
            std::string sBase;
            std::vector<std::pair<std::wstring, std::wstring>> tabTables;  // logical name, table
        };
        virtual bool bExecuteParametres(const std::wstring& sTexte, const TabParametres& tabParametres,
                                        const SFichiersTexte& /*stFichiers*/, SResultatRequeteDB* pr,
                                        std::wstring* psErreur) {
            if (!tabParametres.empty()) {
                if (psErreur) *psErreur = L"this SQL runner takes no parameters";
                return false;
            }
            return bExecute(sTexte, pr, psErreur);
        }

    protected:
        ~IExecuteurRequetesDB() = default;
    };
    void SetExecuteurRequetes(IExecuteurRequetesDB* pi) { m_piExecuteur = pi; }
    // The runner of the contexts that were given none (the host installs
    // its SQL runner there for the contexts the library shop hands out).
    static void SetExecuteurRequetesParDefaut(IExecuteurRequetesDB* pi);
    // 770: the SQL text run now under the query name: its result is a
    // source of that name as a saved query's (kind nTYPE_REQUETE, walked in
    // the result's order), replacing an earlier result of that name; a name
    // a data file has is refused (70003). The parameters given by 771 for
    // the name go with it as values. On a connection (bRequeteConnexion):
    // an AS/400 provider's statement is recorded (RequetesConnexion); a
    // served database server's text runs as above over its files; any
    // other connection is refused (nERREUR_REQUETE).
    bool vbHExecuteRequeteSQL(const wchar_t* pszRequete, const wchar_t* pszConnexion, int nMode,
                              const wchar_t* pszTexte) override;
    // 771: a parameter's value (taken as its text) for the query's next
    // run; null removes it.
    bool vbHParametreRequete(const wchar_t* pszRequete, const wchar_t* pszParametre, const CAny* pclValeur) override;
    // ---- What the groupware's structure update asks (795-797) ----
    // 795: the description of the data file at a path, its table as the
    // file's database holds it (a file not there: 70008; a damaged database:
    // 70003). 796: whether a key of such a description (or of a declared
    // file's, 261) accepts duplicates: an item's own key or a composite key
    // by its name; 70202 for a name no key has. 797: the data file copied
    // with its records (CFichierDB::bCopie): 70008 for a source not there,
    // 70003 for any other refusal; an injected failure at 797 is asked
    // before each record (SimuleErreur(797, code, 1, n) stops the copy at
    // record n + 1).
    INQDataSourceDescription* vpiHDescriptionFichierPhysique(const wchar_t* pszChemin,
                                                             const wchar_t* pszMotDePasse) override;
    bool vbHCleAvecDoublons(int* pbDoublons, INQDataSourceDescription* piDescription, const wchar_t* pszCle) override;
    bool vbHCopieFichierDonnees(const wchar_t* pszSource, const wchar_t* pszDestination,
                                const wchar_t* pszMotDePasse) override;
    // 810, 811: a grouped write of the calling thread (CBase::DebutGroupe,
    // BaseDB.h; mode 1 a group by operation, else whole); a failed commit
    // at the end sets 70003 with LMDB's text. Each add, modify, delete and
    // cross-out, with the transaction's hooks around it, is one operation.
    bool vbHDebutEcritureGroupee(int nMode) override;
    bool vbHFinEcritureGroupee() override;
    // 820: the grouped write committed now (CBase::bValideGroupeEnCours);
    // 70003 with LMDB's text when that fails.
    bool vbHValideEcritureGroupee() override;
    // 821: called by bSousEssais before each pause, after the commit.
    void vSetAvantAttente(void (*pfn)(void*), void* pData) override {
        m_pfnAvantAttente = pfn;
        m_pAvantAttente = pData;
    }
    // Before a record lock is let go (its unlock, its file closed): this
    // thread's grouped write committed, so that whoever takes the lock next
    // sees the writes made under it (the transactions module's start
    // records and its release rely on that order).
    bool bValideAvantDeblocage();
    // Saves (or replaces) the query of that name; false for an empty name
    // or text, or a name a data file has.
    bool bSauveRequete(const std::wstring& sNom, const std::wstring& sTexte);
    // 764: 0 for a declared data file, 8 for a saved query or a source
    // prepared from a query, -1 otherwise.
    int vnHTypeFichier(const wchar_t* pszNom) override;
    // Filters between bounds, searches by value, comparisons
    // 700: a filter on the records whose item lies between two values in
    // the order of the key the item begins (both included; a text maximum
    // ending with the highest character keeps every value beginning with
    // what precedes it). It replaces the filter of 247 (and 247 replaces
    // it); 40 removes it, 41 gives its item, 42 and 43 suspend and resume
    // it, 291 gives its bounds as properties 103 and 104. While it applies,
    // the direct access's walks (678-681, 91, 95, 107, 687) meet only the
    // records it keeps (stepped over along other keys), and so do the
    // searches 92, 93, 94 and 111. 701: mode 1 whether a filter (247 or
    // 700) is set, suspended or not; mode 0 whether one applies now. 702:
    // two values compared as the key of the item orders them (its folding),
    // else as numbers or texts.
    // Searches 93, 94 and 111 take the value's bytes by the item's type:
    // an integer little-endian (size -1: 4 bytes), a real as its 8 (or 4)
    // bytes, a text (8-bit or wide) as wide characters (size -1: up to a
    // zero character). Options: none, an identical value; 0x1000 or 0x2000,
    // a text value is a beginning (the records a filter on it keeps);
    // 0x4000, with nothing matching the file stays on the next record in
    // the key's order (found false, not out).
    static constexpr int nPROPRIETE_BORNE_MIN = 103, nPROPRIETE_BORNE_MAX = 104;
    bool vbHFiltreBornes(wchar_t** ppszFiltre, const wchar_t* pszFichier, const wchar_t* pszRubrique,
                         const CAny* pclMin, const CAny* pclMax, uint64_t nOptions) override;
    bool vbHFiltreActif(int* pbActif, const wchar_t* pszFichier, int nMode) override;
    bool vbHCompareValeurs(int* pnOrdre, const wchar_t* pszFichier, const wchar_t* pszRubrique, const CAny* pclA,
                           const CAny* pclB) override;
    // Searches made by 92, 93, 94 and 111 while the file's filter was
    // suspended (the tests of callers that must resume it).
    int nRecherchesFiltreSuspendu() const { return m_nRecherchesSuspendu; }
    // The item values the file's walks decoded to test records (tests; 0
    // for a file not open).
    uint64_t nValeursDecodees(const wchar_t* pszFichier);
    // The watch of data files (SurveillanceDB.h)
    // 720: watches a declared file for the callback (its notices come on
    // the notifier's thread, under the logical name given here); 721 ends
    // that watch. A context that goes ends its watches.
    int vnHSurveille(const wchar_t* pszFichier, int64_t llNumEnr, INQWatchCallback* piCallback, int nMode) override;
    bool vbHFinSurveille(const wchar_t* pszFichier, int n, int64_t llNumEnr, INQWatchCallback* piCallback) override;
    // The kind of file a client/server engine serves (property 12): a
    // declared data file becomes one (false for a query source or an
    // unknown name). The controls watch files of that kind only.
    static constexpr int nTYPE_CLIENT_SERVEUR = 79;
    bool bSetClientServeur(const wchar_t* pszFichier);
    // A write of the file at that path, told to its watches; every watch of
    // this context ended.
    void NotifieSurveillance(const std::string& sChemin, int64_t llNumEnr, int nOperation);
    void FinSurveillances();

    // What a list browsing a data file asks about the current record
    // 730: 1 when the file's current record is a live record, 0 when the
    // file has none (out of range), else the state the record has taken
    // since it was read (4 deleted, 32 crossed out); ForceIndicateurEnreg
    // makes it answer n for the file from then on (tests; INT32_MIN: its
    // own answer again).
    bool vbHIndicateurEnreg(int* pnIndicateur, const wchar_t* pszFichier) override;
    void ForceIndicateurEnreg(const wchar_t* pszFichier, int n);
    // 731, 732: a browse's start and end for a machine and a window; they
    // nest, an end must name the machine and window of the last start
    // (nERREUR_CROCHET_PARCOURS, also for a start without a machine).
    static constexpr int nERREUR_CROCHET_PARCOURS = 73002;
    bool vbHDebutParcoursVM(IVM* piVM, void* pFenetre) override;
    bool vbHFinParcoursVM(IVM* piVM, void* pFenetre) override;
    // Browses started and not ended, and started in all (tests).
    size_t nParcoursVMOuverts() const { return m_pileParcoursVM.size(); }
    int nParcoursVMDebutes() const { return m_nParcoursVMDebutes; }
    // 733: as 260, the reads failing (70019) while the file has no current
    // record. Array items: an item <name> that the file does not have,
    // whose elements are the items <name>_1, <name>_2 ... it has, is an
    // array item of that many elements (260, 262 and 733 reach it; element
    // n is item <name>_n; an index outside them fails with 70018).
    INQValeurRubrique* vpiGetValeurRubriqueEnreg(const wchar_t* pszFichier, const wchar_t* pszRubrique) override;
    // 734: whether the element is NULL in the record buffer (a value object
    // of this context only).
    bool vbHRubriqueNull(int* pbNull, INQValeurRubrique* piRubrique, int nIndice) override;
    // 735: the description the value object of the item gives.
    INQInfoRubrique* vpiGetInfoRubrique(const wchar_t* pszFichier, const wchar_t* pszRubrique) override;
    // 736: *pnStatut the last error's code (left as it is); true for 2000.
    // Counted (tests).
    bool vbHStatut(int* pnStatut, int nInfo) override;
    int nAppelsStatut() const { return m_nAppelsStatut; }
    // 737: the record buffer of a file standing on a record as one wide
    // text: its items' texts in order, separated by tab characters (NULL
    // as nothing); 70019 out of range.
    bool vbHEnregCourant(CAny* pclValeur, const wchar_t* pszFichier) override;
    // 738: the memo write of 668 with the bytes of the file at the path;
    // refused (nERREUR_MEMO) before the file is read when the target is no
    // memo item with a current record or the file is larger than
    // nTAILLE_MEMO_FICHIER_MAX, and before anything is written when the
    // path is no regular file or cannot be read whole (the text names it).
    static constexpr uintmax_t nTAILLE_MEMO_FICHIER_MAX = UINT32_MAX;
    bool vbEcritMemoFichier(const wchar_t* pszFichier, const wchar_t* pszRubrique, const wchar_t* pszChemin) override;
    // ---- The item object of a file's item ----
    // 740: one object per file and item (names without case), kept by the
    // context: its name, key marks (INQInfoRubrique::CLE_...), whether it
    // is walked by its key, its values and default value through the item's
    // value object on the current record; null (70018 as 260 gives it) for
    // an unknown file or item.
    IItemData* vpiGetItemData(const wchar_t* pszFichier, const wchar_t* pszRubrique) override;

    // ---- What replication asks (742-755) ----
    // A record's replication state and date are kept with it (CFichierDB):
    // 742 and 745 answer those of the file's current record (70019 without
    // one); 743 gives the state the next add or modify writes (then 1
    // again); a write without 746 dates its record with its own time; 744:
    // the stand-in keeps dates for every data file (0). Writes: 16 with
    // option 256 keeps the automatic identifiers the record buffer holds (a
    // NULL one takes the next, from the item's range when one is set);
    // options 1024 and 0x100000000000 of 16, and 0x100000000400 of 97, ask
    // nothing more of the stand-in. 747 and 748: the item's range of
    // automatic identifiers (70202 for an item that is none, 70034 for a
    // range its type cannot hold). 749 declares an alias of a declared file
    // (its path and items, its own record buffer; "*" only; 70003 for a
    // name already declared); 750 forgets an alias only. Binary memos of a
    // declared file: 667 and 668 read and write the record buffer's value
    // when no access is attached under that name (a write is taken by the
    // next add or modify); their descriptions (751, the text of six tab
    // fields; 380 sets one from its information block: the file name in
    // UTF-8 and a zero, the kind code 20 IMG / 21 WAV / 22 OLE / 23 other,
    // 0, the number, the local time, the comment; the block of an empty
    // description, kind 23 and nothing else, is none) are written with the
    // record and kept with it; SetInfoMemo gives one as text (tests); the
    // transaction driver's before-hook hands them as information blocks
    // (SetInfoMemoAvantModif) after each memo's value; 30
    // copies them with the record buffer, and the state 743 gave it; 739
    // forgets both. 752:
    // a composite key's value (as its item reads it) made from component
    // values. 753: the declared data files' names (aliases and query
    // sources left out). 754: the stand-in keeps no journal (false). 755:
    // whether a text item keeps trailing spaces significant (0 unless
    // SetEspacesSignificatifs said so).
    bool vbHGetEtatReplication(int* pnEtat, const wchar_t* pszFichier) override;
    bool vbHSetEtatReplication(const wchar_t* pszFichier, int nEtat) override;
    bool vbHSansDateReplication(int* pbSans, const wchar_t* pszFichier) override;
    bool vbHGetDateReplication(int32_t* pnDate, const wchar_t* pszFichier) override;
    bool vbHSetDateReplication(int32_t* pnGardee, const wchar_t* pszFichier, int32_t nDate) override;
    bool vbHReservePlageID(int64_t* pllMin, int64_t* pllMax, const wchar_t* pszFichier, const wchar_t* pszRubrique,
                           int64_t llTaille) override;
    bool vbHSetPlageID(const wchar_t* pszFichier, const wchar_t* pszRubrique, int64_t llMin, int64_t llMax) override;
    bool vbHAlias(const wchar_t* pszAlias, const wchar_t* pszFichier, const wchar_t* pszRubriques) override;
    bool vbHFinAlias(const wchar_t* pszAlias) override;
    bool vbHGetInfoMemo(wchar_t** ppszInfo, const wchar_t* pszFichier, const wchar_t* pszRubrique) override;
    bool vbHCleComposee(CAny* pclCle, const wchar_t* pszFichier, const wchar_t* pszCle, int nComposantes,
                        const CAny* const* ppclValeurs, int n) override;
    bool vbHListeFichier(wchar_t** ppszListe, int nOptions) override;
    // 785, 786: the item and key lists of a declared data file.
    bool vbHListeRubrique(wchar_t** ppszListe, const wchar_t* pszFichier, int nOptions) override;
    bool vbHListeCle(wchar_t** ppszListe, const wchar_t* pszFichier, int nOptions) override;
    // 787, 788: new descriptions, as the shop's 74 and 75.
    INQDataSourceDescription* vpiNouvelleDescriptionFichier() override;
    INQItemDescription* vpiNouvelleDescriptionRubrique() override;
    bool vbHRepertoireJournal(wchar_t** ppszRepertoire, const wchar_t* pszFichier) override;
    bool vbHEspacesSignificatifs(int* pbSignificatifs, const wchar_t* pszFichier, const wchar_t* pszRubrique) override;
    // 756: the file's table as a schema text (UTF-8) of that one table.
    // 757: a description object holding the table such a text describes
    // (70003 when the text is refused). 758: the data file's table given
    // that layout (its own name kept; each item filled from the item of the
    // same name, a new one NULL or its default; nothing done when the
    // layout is the same), then declared again under its name with no
    // current record; a description 757 did not make, or a change the
    // database refuses, is 70003 with the reason.
    bool vbHGetDescriptionSerialisee(const wchar_t* pszFichier, void* pDescription, uint32_t nTaille,
                                     uint32_t* pnTaille) override;
    INQTableDescription* vpiDescriptionDepuisSerialisee(const void* pDescription, uint32_t nTaille) override;
    bool vbHModifieStructure(const wchar_t* pszFichier, INQTableDescription* piDescription, int nOptions) override;
    bool SetInfoMemo(const wchar_t* pszFichier, const wchar_t* pszRubrique, const std::wstring& sInfo);
    // The description text of a binary memo's information block (false
    // when the n bytes are not one: every field inside them, nothing after).
    static bool s_bInfoMemoDepuisBloc(const uint8_t* p, size_t n, std::wstring* ps);
    // The component values of composite key nCle of table t in its value
    // sValeur, as 752 makes it (each component on its own bytes, a variable
    // one after its 16-bit length): false when the bytes are not one such
    // value (short, a length past its component's bytes, or bytes left).
    static bool s_bComposantesCle(const STable& t, int nCle, const std::string& sValeur,
                                  std::vector<SValeur>* ptabComposantes);
    bool SetEspacesSignificatifs(const wchar_t* pszFichier, const wchar_t* pszRubrique, bool b);

private:
    // ---- The item objects of 740 ----
    std::map<std::pair<std::wstring, std::wstring>, std::shared_ptr<class CRubriqueDonneeDB>> m_mapRubriquesDonnees;
    std::vector<std::pair<IVM*, void*>> m_pileParcoursVM;
    int m_nParcoursVMDebutes = 0;
    int m_nAppelsStatut = 0;
    std::map<std::wstring, int> m_mapIndicateursForces;  // by upper-case logical name

private:
    friend class CValeurRubriqueDB;
    friend class CInfoRubriqueDB;
    bool bRefus(const std::string& s);
    CAccesTable* pAcces(const wchar_t* pszFichier, const wchar_t* pszRubrique, int* pnRubrique);
    // The memo write of 668 on an access pAcces gave, the bytes taken over.
    bool bEcritMemoSur(CAccesTable* p, const wchar_t* pszFichier, const wchar_t* pszRubrique, int nRubrique,
                       std::string&& s);

    std::shared_ptr<CBase> m_pBase;
    const void* m_pProprietaire = nullptr;
    std::map<std::wstring, CAccesTable*> m_mapAcces;  // by upper-case table name
    std::map<std::pair<std::wstring, std::wstring>, std::string> m_mapLus;
    std::string m_sErreur;
    int m_nDerniereErreur = 0;
    // ---- The code of a module's error held in m_pclErreur (0: none) ----
    int m_nCodePris = 0;
    CXError* m_pclErreur = nullptr;                       // made by m_pstFabrique
    const SFabriqueErreur* m_pstFabrique = nullptr;
    const STable* (*m_pfnLecteur)(INQTableDescription*) = nullptr;
    std::map<std::wstring, STable> m_mapDeclarations;  // by upper-case name
    // ---- Connections and the groupware's file preparation ----
    std::map<std::wstring, CConnexionDB> m_mapConnexions;  // by sCle
    // ---- The ODBC driver's connections ----
    std::string m_sAnalyse;
    std::vector<std::wstring> m_tabTablesAnalyse;
    std::map<std::wstring, std::string> m_mapRepertoiresAnalyse;  // by sCle
    struct SServeur {
        std::string sDossier, sBase;
    };
    std::map<std::wstring, SServeur> m_mapServeurs;  // by sCle
    int m_nNiveauIsolation = 0;
    // The server folder when the source names one (the address without a
    // port); false otherwise (a server this stand-in does not hold).
    static bool s_bDossierServeur(const wchar_t* pszServeur, std::string* psDossier);
    bool bOuvreConnexionServeur(const wchar_t* pszNom, const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse,
                                const std::string& sDossier, const wchar_t* pszBase);
    int m_nErreurConnexion = 0;
    int m_nErreurDescription = 0;
    std::vector<std::wstring> m_connexionsOuvertes;
    // The connections opened (by sCle): provider, server and database, and
    // the database's folder when the stand-in serves the server.
    struct SConnexionOuverte {
        std::wstring sProvider, sServeur, sBase;
        std::string sDossierBase;
    };
    std::map<std::wstring, SConnexionOuverte> m_mapConnexionsOuvertes;
    std::vector<std::wstring> m_tabRequetesConnexion;
    // A statement on an opened connection: recorded (AS/400), run in the
    // served database (false with *pbFait false: run it as a local query),
    // refused otherwise.
    bool bRequeteConnexion(const wchar_t* pszConnexion, int nMode, const wchar_t* pszTexte, bool* pbFait);
    std::vector<std::wstring> m_parametresGroupware;
    std::vector<std::wstring> m_textesAcces;
    std::map<std::pair<std::wstring, int>, int> m_mapParametres;
    // Runs fn on the declared file, or on every one for "*" (true when there
    // are none); false at the first refusal.
    template <typename F>
    bool bPourFichiers(const wchar_t* pszFichier, F fn);
    uint32_t m_nReferences = 1;
    bool m_bLibereSeul = false;  // deleted by its last release
    std::map<std::wstring, STable> m_mapFichiersMemoire;  // by upper-case name

    struct SFichierDonnees {
        std::string sChemin;
        STable t;
        std::unique_ptr<CFichierDB> p;
        std::vector<SValeur> tabBuffer;
        uint64_t nCourant = 0;
        bool bTrouve = false;
        bool bEnDehors = true;
        bool bParcours = false;  // a key walk stands (searches set it, reads by number end it)
        std::wstring sProtection;
        std::wstring sMotDePasse;
        // The database folder of the served connection the file is
        // associated with (215), empty for a local file: 27 then gives a
        // directory inside it.
        std::string sDossierServeur;
        // The filter and the filtered records of the last 90, in order.
        int nRubriqueFiltre = -1;
        int32_t nValeurFiltre = 0;
        bool bSelection = false;
        std::vector<uint64_t> tabSelection;
        size_t nSelection = 0;
        bool bFiltreSuspendu = false;
        // Its declaration (item objects given before another one are stale).
        uint64_t nGeneration = 0;
        std::map<int, std::vector<std::pair<std::wstring, int64_t>>> mapMembres;  // by item
        // Records locked by a read with option 0x10.
        // Released by this context's next modify of the record without 0x10.
        std::set<uint64_t> setBloquesLecture;
        // The end the walk passed (1 the last, -1 the first, 0 none), the
        // record limit, the source kind.
        int nSortie = 0;
        int nLimite = 0;
        int nType = nTYPE_FICHIER;
        // A walk of the direct access (not a search's): its steps see the
        // writes made since it began.
        bool bParcoursFrais = false;
        // The filter between bounds (700)
        int nRubriqueBornes = -1;  // its item (-1: none)
        int nCleBornes = -1;       // the key the item begins
        std::string sFormeMin, sFormeMax;
        SValeur vMin, vMax;
        // What the next write gives its record.
        std::wstring sNomLogique;  // as declared
        bool bAlias = false;       // declared by 749
        int nEtatReplication = 1;
        std::map<int, std::wstring> mapInfosMemo;  // by item, set on the record buffer
        uint64_t nInfosPour = 0;                   // the current record when they were set
        std::set<int> setEspacesSignificatifs;     // items
    };
    // The file's record buffer's binary memo item pszRubrique (-1: none).
    int nMemoBinaire(SFichierDonnees* pf, const wchar_t* pszRubrique);
    // What the next write of the file gives its record (options of 16).
    void PrepareEcriture(SFichierDonnees* pf, uint64_t nOptions);
    void FinEcriture(SFichierDonnees* pf);
    // The declared data file (no access attached under that name) whose
    // memo item pszRubrique 667 and 668 reach; null when none.
    SFichierDonnees* pFichierMemo(const wchar_t* pszFichier, const wchar_t* pszRubrique);
    uint64_t m_nGenerations = 0;
    struct SPosition {
        std::wstring sFichier;  // upper case
        uint64_t nNumero = 0;
        int nRubrique = -1;     // the walk's item
        int nCle = -2;          // the walk's key (-1 record order, -2 none)
        bool bEnreg = false;
        std::vector<SValeur> tabBuffer;
        int nTable = -1;        // the file's element in the schema when saved
    };
    // Saved positions (118-121): the record a position names (0 out of
    // the file); whether the file is still the element it was saved in (a
    // re-creation makes it another); the move back: out of range for record
    // 0, else the record read into *ptabLu and the walk placed on it along
    // key nCle (-1 record order, -2 none). A failed read changes nothing.
    static uint64_t nNumeroPosition(const SFichierDonnees& f);
    static bool bMemeTablePosition(const SFichierDonnees& f, int nTable);
    bool bRetourSur(SFichierDonnees* pf, uint64_t nNumero, int nCle, std::vector<SValeur>* ptabLu);
    std::map<uint32_t, SPosition> m_mapPositions;
    uint32_t m_nPositionSuivante = 1;
    // A new handle number for a saved position (never POSITION_AUCUNE's).
    uint32_t nNouvellePosition();
    std::vector<IVM*> m_pileVM;  // the machines before each open bracket
    SFichierDonnees* pFichierVivant(const std::wstring& sFichier, uint64_t nGeneration);
    INQValeurRubrique* pNouvelleValeur(const wchar_t* pszFichier, const wchar_t* pszRubrique, bool bParEnreg = false);
    bool bValeurDepuisAny(const SRubrique& r, const CAny* pclValeur, SValeur* pv);
    SFichierDonnees* pFichier(const wchar_t* pszFichier);
    bool bCherche(const wchar_t* pszFichier, const wchar_t* pszRubrique, const void* pValeur, bool bDernier,
                  int nPosition);
    // One step of the walk along the item's key (null or empty: the walk
    // standing), placed on the current record first when it is on another
    // key or none.
    bool bPas(const wchar_t* pszFichier, bool bSuivant, int nPosition, bool bLecture = true,
              const wchar_t* pszRubrique = nullptr);
    // The filter between bounds
    // Whether the bounds filter applies now; whether values lie within it;
    // the first record from n (the walk's) on in the step's direction that
    // it keeps (0 past the end: the walk out).
    static bool bBornesActives(const SFichierDonnees* pf);
    bool bDansBornes(SFichierDonnees* pf, const std::vector<SValeur>& tab);
    uint64_t nDansBornes(SFichierDonnees* pf, uint64_t n, bool bSuivant);
    // The first (bDernier: the last) record of key nCle that it keeps (the
    // file's error when false).
    bool bExtremiteBornes(SFichierDonnees* pf, int nCle, bool bDernier, uint64_t* pnNumero);
    // A value of the item for a bound or a comparison (a text as the item's
    // text, its highest character kept highest).
    bool bValeurBorne(const SRubrique& r, const CAny* pclValeur, SValeur* pv);
    // The searches 93, 94, 111 (bCherche: a 4-byte value, no options).
    bool bChercheOptions(const wchar_t* pszFichier, const wchar_t* pszRubrique, const void* pValeur, int nTaille,
                         uint64_t nOptions, bool bDernier, int nPosition);
    int m_nRecherchesSuspendu = 0;
    // The key a walk along the item takes (-1 record order); false (70202)
    // when the item has none.
    // bErreur false: no last error is set either way.
    bool bCleParcours(SFichierDonnees* pf, const wchar_t* pszRubrique, int* pnCle, bool bErreur = true);
    // Whether a filter (247 or 700) applies to the file now; the records
    // along key nCle that it keeps, in the key's order (a walk of their own).
    bool bFiltreApplique(const SFichierDonnees* pf) const;
    bool bGardesFiltre(SFichierDonnees* pf, int nCle, std::vector<uint64_t>* ptab);
    // The filter item = n on the file (247); the filter's text "item=n"
    // into *ppszFiltre when asked.
    void PoseFiltreEntier(SFichierDonnees* pf, int nRubrique, int32_t n, wchar_t** ppszFiltre);
    // The filter between bounds on item nRubrique, which key nCle begins
    // (700 and 769); false (the last error set) when the key cannot order
    // the bounds.
    bool bPoseBornes(SFichierDonnees* pf, int nRubrique, int nCle, SValeur vMin, SValeur vMax);
    // The walk of the file along key nCle, placed on the current record
    // when it is on another key (or none); false when there is no record.
    bool bParcoursSur(SFichierDonnees* pf, int nCle);
    // The file's state after a walk reached record n (0: out, past the end
    // bSuivant tells); the record read when bLecture.
    void Atteint(SFichierDonnees* pf, uint64_t n, bool bSuivant, bool bLecture);
    bool bModifie(const wchar_t* pszFichier, int64_t llNumEnr, uint64_t nOptions, int nPosition, int nType);
    bool bAjoute(const wchar_t* pszFichier, uint64_t nOptions);
    // A write operation of the engine (CBase::DebutOperation): fn's answer,
    // false with 70003 when the grouped write's commit at its end fails.
    template <class F>
    bool bOperation(F fn);
    // The record a call names: llNumEnr, or for 0 the current record (0 when
    // the file is out of range); false (70008, not fatal) for a negative
    // number, (70019) for 0 with no current record.
    bool bEnregDesigne(SFichierDonnees* pf, int64_t llNumEnr, uint64_t* pnNumero);
    SFichierDonnees* pFichierOuvert(const wchar_t* pszFichier);
    bool bEchecFichier(int nCode, const std::string& s);
    // The same for a record that is not there: not fatal.
    bool bEchecEnreg(int nCode, const std::string& s);
    int m_nCodeGravite = 0;  // the code m_nGraviteErreur was set for (0: by code)
    int m_nGraviteErreur = 2;
    // Runs a write, retried while it meets a lock and attempts are left.
    template <typename F>
    bool bSousEssais(SFichierDonnees* pf, F fn, uint64_t nOptions = 0);
    // An injected failure due at that position (the last error set).
    bool bErreurSimulee(int nPosition);
    std::map<int, std::pair<int, int>> m_mapSimulees;  // position -> (code, calls left)
    std::map<int, int> m_mapSimuleesApres;             // position -> calls that pass first
    // The character-set settings (381), once given.
    class CCompatDB final : public INQCompatAnsiUnicode {
    public:
        int32_t anPaire[2] = {1, 16};
        void vGetCompatAnsiUnicode(int32_t an[2]) override {
            an[0] = anPaire[0];
            an[1] = anPaire[1];
        }
    };
    CCompatDB m_clCompat;
    bool m_bCompat = false;
    std::map<std::wstring, SFichierDonnees> m_mapFichiers;  // by upper-case logical name
    // Before-hook of a write (false: refused), after-hook of it (false:
    // the write failed, or the module refused it after it, its grouped
    // writes not committed). Managed files only (the module's own files are
    // not): false when not called.
    bool bHooks(const wchar_t* pszFichier);
    bool bAvantEcriture(int nType, const wchar_t* pszFichier, SFichierDonnees* pf, uint64_t nNumero);
    bool bApresEcriture(bool bReussie);
    bool bSupprimeEtat(const wchar_t* pszFichier, int64_t llNumEnr, uint64_t nOptions, int nEtat, int nPosition);

    ILibShop* m_piLibShop = nullptr;
    // Saved queries (by upper-case name), their runner, and the temporary
    // folder of the prepared results (made at the first one).
    std::map<std::wstring, std::wstring> m_mapRequetes;
    IExecuteurRequetesDB* m_piExecuteur = nullptr;
    // The table managers made for this context (slot 395), one per
    // database folder its declared files have been in, each with the names
    // last declared on it, and the one in use; all freed with the context.
    // A name declared on a manager: the logical name, its table and the
    // folder of the database the table is in.
    struct SNomGestionnaire {
        std::wstring sLogique, sTable;
        std::string sBase;
        bool operator==(const SNomGestionnaire&) const = default;
    };
    struct SGestionnairePropre {
        std::string sBase;
        ITableManager* pi;
        std::vector<SNomGestionnaire> tabNoms;
    };
    std::vector<SGestionnairePropre> m_tabGestionnairesPropres;
    ITableManager* m_piGestionnairePropre = nullptr;
    void LibereGestionnairesPropres();
    // The table each declared data file's header named, by path, with what
    // the file was when read (device, inode, size, modification time): read
    // again only when one of them differs.
    struct SEnteteLue {
        uint64_t nPeripherique, nInode, nTaille;
        int64_t nModification;
        bool bDonnees;  // the header is a data file's
        std::wstring sTable;
    };
    mutable std::map<std::string, SEnteteLue> m_mapEntetes;
    bool bTableDuFichier(const std::string& sChemin, std::wstring* psTable) const;
    // A transaction of the context is open (between its begin and end).
    bool m_bTransactionOuverte = false;
    // The managers whose transaction the context's transaction began, and
    // their end, committed or undone.
    std::vector<ITableManager*> m_tabGestionnairesEnTransaction;
    ITableManager* piGestionnaireTables();
    void TransactionDuGestionnaire(ITableManager* pi);
    bool bFinTransactionGestionnaires(bool bValide);
    // The parameters of each query name for its next run (771).
    std::map<std::wstring, IExecuteurRequetesDB::TabParametres> m_mapParametresRequete;
    IExecuteurRequetesDB* pExecuteur() const;
    bool bGardeResultat(const wchar_t* pszNom, SResultatRequeteDB& r, const wchar_t* pszParcours);
    // The declared data files the text names (all of them for null) in one
    // database: psBase's when one of them is there, else the first one's.
    // ptabTous (with no text): every declared file's name in whatever
    // database, then the open analysis's tables that no file's name hides.
    IExecuteurRequetesDB::SFichiersTexte stFichiersDuTexte(const std::wstring* psTexte,
                                                           const std::string* psBase = nullptr,
                                                           std::vector<SNomGestionnaire>* ptabTous = nullptr) const;
    std::string m_sDossierRequetes;
    uint64_t m_nResultats = 0;
    bool bPrepareRequeteSauvee(const wchar_t* pszNom, const std::wstring& sTexte, const wchar_t* pszParcours);
    INQTransaction* m_piTransaction = nullptr;
    int m_nProfondeur = 0;  // writes under way
    int64_t m_nEssaisBlocage = 1;
    void (*m_pfnAvantAttente)(void*) = nullptr;  // 821
    void* m_pAvantAttente = nullptr;
    bool m_bConflit = false;
    ITableManager* m_piTableManager = nullptr;
    IVM* m_piVM = nullptr;
    std::vector<SLiaisonDB> m_tabLiaisons;
    std::vector<SInfoEtendueDB> m_tabInfosEtendues;
    std::map<std::wstring, std::vector<int>> m_mapReglagesFichier;  // by upper-case logical name
    // Records what a declared description carries beyond its table.
    void NoteDescription(const CDescriptionFichierDB& d);
};

}  // namespace kvdb
