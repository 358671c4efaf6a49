// CODBCStatement (SQL_HANDLE_STMT): a statement of a connection. Its text
// is prepared (catalogue qualifiers removed, "?" markers counted outside
// literals), its parameters bound (SQLBindParameter) or put at execution
// (SQLParamData, SQLPutData), and it runs through the connection's engine
// context: the context's table manager (INQContext 395) hands the text to
// the SQL module (ITableManager 43). A text with parameter markers goes
// through the SQL module's query manager first, which puts the values into
// the parsed statement and writes it back (a quote or a "?" in a bound text
// stays data). A statement with a result set holds it (pclGetResultat)
// until it is closed or run again; the affected records of one without
// come from the context (780). The driver's own command "OPEN FILE <name>"
// opens a data file by its logical name through the context, or, with
// SERVER, through a server connection its words describe (the data
// source's description for the words not given); the passwords it reads
// are kept no longer than the call.
//
// What another part of the driver may use: a statement holds one result at
// a time, given by the execution or by SetResultat (the catalogue functions
// fill it with an access of their own), released by FreeStatement(SQL_CLOSE)
// and by the next execution.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "odbc/descripteur/ODBCDescriptorRecord.h"
#include "odbc/handles/ODBCDescriptor.h"
#include "odbc/handles/ODBCHandle.h"
#include "odbc/instruction/ODBCCursor.h"

class CAny;
class CODBCDatabaseConnection;
class ICommandeSql;
class IDataAccess;
class IRequeteManager;
class ITableManager;
class INQContext;
class CODBCError;
struct STCleSchema;
struct STParamRemplissageSchema;

class CODBCStatement : public CODBCHandle, public CODBCDescriptor::IUtilisateur {
public:
    explicit CODBCStatement(CODBCDatabaseConnection* pclConnexion) : m_pclConnexion(pclConnexion) {}
    ~CODBCStatement() override;

    CODBCDatabaseConnection* pclGetConnexion() const { return m_pclConnexion; }
    // SQL_CLOSE (0), SQL_DROP (1: the statement is destroyed),
    // SQL_UNBIND (2), SQL_RESET_PARAMS (3).
    virtual void FreeStatement(int nOption);
    // The row count of the last execution (SQL_DIAG_ROW_COUNT): the records
    // written or deleted, the rows of a result set.
    int64_t nGetRowCount() const { return m_nNbLignes; }

    // The SQL_RETURN codes, with the diagnostic on the statement. A
    // prepared text's result columns are described (the IRD) before it
    // runs; a text the SQL module does not parse fails with HY090.
    int nPrepare(const std::wstring& sTexte);
    int nExecute();
    int nExecDirect(const std::wstring& sTexte);
    int nNumParams(int16_t* pnNombre);
    int nBindParameter(uint16_t nParametre, int16_t nTypeC, int16_t nTypeSQL, uint64_t nTailleColonne,
                       void* pData, int64_t nLongueurBuffer, int64_t* pnIndicateur);
    // SQLParamData: the next parameter waiting for its value (its token in
    // *ppToken, SQL_NEED_DATA), else the statement run.
    int nParamData(void** ppToken);
    int nPutData(const void* pData, int64_t nLongueur);
    // SQLMoreResults: one result per statement, SQL_NO_DATA.
    int nMoreResults();
    // SQLCancel: a data-at-execution sequence given up; the bindings stay.
    int nCancel();

    // The result set held (null when none; not a new reference).
    IDataAccess* pclGetResultat() const { return m_piResultat; }
    // Takes a result (its reference); the previous one is released.
    void SetResultat(IDataAccess* pi);
    // Holds the catalogue table of key clCle filled for the request (null:
    // the call has none) as the result; false with "HY000" and the
    // engine's message when the connection cannot give it.
    bool bInitTableSchema(const STCleSchema& clCle, const STParamRemplissageSchema* pstRequete);
    const std::wstring& sGetTexte() const { return m_sTexte; }
    // An explicit descriptor freed: the statements that use it go back to
    // their implicit ones.
    void OublieDescripteur(const CODBCDescriptor* pcl) override;

    // Result columns and fetch (the cursor's).
    int nNumResultCols(int16_t* pnNombre);
    // SQLDescribeColW: the column's name, SQL type, size, digits and
    // nullability (any pointer may be null).
    int nDescribeCol(uint16_t nColonne, wchar_t* pszNom, int16_t nTailleNom, int16_t* pnLongueurNom, int16_t* pnType,
                     uint64_t* pnTaille, int16_t* pnDecimales, int16_t* pnNullable);
    // SQLColAttributeW: a text field into pszTexte (nTailleOctets bytes),
    // a number into *pnNombre.
    int nColAttribute(uint16_t nColonne, uint16_t nChamp, wchar_t* pszTexte, int16_t nTailleOctets,
                      int16_t* pnLongueur, int64_t* pnNombre);
    int nBindCol(uint16_t nColonne, int16_t nTypeC, void* pData, int64_t nLongueur, int64_t* pnIndicateur);
    int nFetchScroll(int16_t nOrientation, int64_t nDecalage);
    // SQLExtendedFetch: SQLFetchScroll whose rows fetched and row statuses
    // also go to the call's outputs (either may be null). A fetch by
    // bookmark without a bookmark pointer takes nDecalage as the bookmark.
    int nExtendedFetch(int16_t nOrientation, int64_t nDecalage, uint64_t* pnLus, uint16_t* pnStatuts);
    // SQLSetPos(SQL_POSITION): the rowset's row nLigne becomes the one
    // SQLGetData reads.
    int nSetPos(uint64_t nLigne);
    int nGetData(uint16_t nColonne, int16_t nTypeC, void* pBuffer, int64_t nLongueur, int64_t* pnIndicateur);
    // SQLCloseCursor: 24000 without an open cursor.
    int nCloseCursor();
    // The environment asked for ODBC 3 (dates and times by their ODBC 3
    // codes; ODBC 2 codes otherwise).
    bool bODBC3() const;

    // Statement attributes (SQLGetStmtAttrW, SQLSetStmtAttrW): the four
    // descriptors (an application's own may be given as the ARD or the
    // APD, null going back to the implicit one), the rowset's size, cursor
    // type and concurrency, bookmarks, the fields the application gives
    // for the fetch (row-bind type, status and rows-fetched pointers). The
    // cursor's nature, row and length limits and time-out are the driver's
    // (a setting is taken and the value read stays the driver's); a
    // parameter set size above 1 is refused (S1C00); an unknown attribute
    // gives HY092.
    int nGetAttr(int32_t nAttribut, void* pValeur, int32_t nLongueur, int32_t* pnLongueur);
    int nSetAttr(int32_t nAttribut, void* pValeur, int32_t nLongueur);

protected:
    CODBCDatabaseConnection* m_pclConnexion;
    int64_t m_nNbLignes = -1;

private:
    // The text the engine runs: catalogue qualifiers removed, SQL.IdAuto
    // replaced; false with the diagnostic when the engine gives no
    // identifier.
    bool bTraiteTexte(std::wstring* ps);
    // The values of the markers' parameters (07002 for a marker without a
    // bound parameter, the conversion's state for a value that cannot be
    // read); SQL_NULL_DATA gives a database NULL.
    bool bValeursParametres(std::vector<CAny>* ptab);
    // *ps becomes the text the SQL module writes of it with the parameters'
    // values in place (vpiRemplaceParameters); false with HY090 and the
    // engine's message when it cannot.
    bool bRemplaceParametres(std::wstring* ps);
    // The SQL module's query manager (its Release is the caller's) and the
    // connection's table manager; null with HY090 without them.
    IRequeteManager* piGetRequeteManager(ITableManager** ppiTables);
    // The command of a text (one reference for the caller); null with HY090
    // and the engine's message when the module refuses it.
    ICommandeSql* piPrepareCommande(IRequeteManager* piRequetes, ITableManager* piTables, const std::wstring& sTexte);
    int nLance();
    // The driver's command "OPEN FILE": a data file opened by its name
    // (with its password, in a directory, or through a server connection).
    int nOuvreFichier(const std::wstring& sCommande);
    // Opens the data file pszFichier through the server connection the
    // command describes (opened under a name made of its server, database,
    // user and encryption), with the file's password when given: 0, or -1
    // with "08001" and the engine's reason in clErreur.
    struct SConnexionOuvreFichier;
    static int __s_nOuvreConnexion(CODBCError& clErreur, INQContext* piContexte,
                                   const SConnexionOuvreFichier& stConnexion, const wchar_t* pszFichier,
                                   const wchar_t* pszMotDePasseFichier);
    // The first parameter still waiting for its value, -1 when none.
    int nParametreAttendu() const;
    // The bound parameters the text's markers use (those past its last
    // marker are left alone).
    size_t nNbParametresUtiles() const {
        const size_t n = static_cast<size_t>(m_pAPD->nGetCount());
        return n < m_nNbMarqueurs ? n : m_nNbMarqueurs;
    }

    std::wstring m_sTexte;
    bool m_bPrepare = false;
    // SQLPrepareW described the text's result columns: they are the IRD
    // again whenever the statement holds no result (after SQL_CLOSE), as a
    // prepared statement stays described until it is prepared again.
    bool m_bDecritPrepare = false;
    std::vector<CODBCDescriptorRecord> m_tabColonnesPreparees;
    size_t m_nNbMarqueurs = 0;
    // During a data-at-execution sequence: the parameter being put (-1
    // before the first SQLParamData), and whether the sequence is on.
    bool m_bAttenteDonnees = false;
    int m_nParametreCourant = -1;
    IDataAccess* m_piResultat = nullptr;
    CODBCCursor m_clCurseur;
    uint64_t nAttribut(int32_t n) const;
    // What a fetch takes from the statement's attributes.
    CODBCCursor::SRowset stRowset() const;
    // The implicit descriptors (ARD, APD, IRD, IPD) and the application
    // descriptors in use (the implicit ones unless the application gave
    // its own): the bound columns are the ARD's records (column n at n, 0
    // the bookmark), the bound parameters the APD's.
    CODBCDescriptor m_clARD{true}, m_clAPD{true}, m_clIRD{true, CODBCDescriptor::IRD},
        m_clIPD{true, CODBCDescriptor::IPD};
    CODBCDescriptor* m_pARD = &m_clARD;
    CODBCDescriptor* m_pAPD = &m_clAPD;
    // Parameter n (1-based) of the APD, null when not bound.
    CODBCDescriptorRecord* pParametre(size_t n) const;
    // Result column n's IRD record; null with 07009 when there is none.
    const CODBCDescriptorRecord* pColonne(uint16_t nColonne);
    // The text kept and its markers counted (SQLExecDirectW: no preparation).
    void PrendTexte(const std::wstring& sTexte);
    // The IRD's records from the result's columns.
    void DecritColonnes();
    // The statement attributes kept as integers (by attribute).
    struct SAttribut {
        int32_t nAttribut;
        uint64_t nValeur;
    };
    std::vector<SAttribut> m_tabAttributs;
};
