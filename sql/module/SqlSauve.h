// The saved query (proxy 6): an SQL text whose parameters are written as
// their names in braces ("{name}"), kept by the development environment and
// the virtual machine in a packed and ciphered buffer, and run later with
// parameter values. The object writes and reads that buffer and produces the
// text to run with the parameters replaced, through the statement tree (the
// statement takes the values and writes its text again) or by substitution
// of the written forms. Its operations are defined with the statement
// execution (sql/execution), as the query manager's are.
//
// Buffer: version word (plain), then, packed and ciphered with the module's
// saved-query password: the checksum of the content and the content.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IRequeteManager.h"
#include "base/strings/kldstr.h"
#include "sql/module/ErreurSQL.h"

class CAny;
class CCorrecteurSql;
class CKVBuffer;
class CSqlErreur;

// The format versions of the buffer; the writer always writes the last.
constexpr uint32_t SQLSAUVE_VERSION_1 = 0x00030001;
constexpr uint32_t SQLSAUVE_VERSION_2 = 0x00030002;
constexpr uint32_t SQLSAUVE_VERSION_3 = 0x00030003;

// The password that packs saved-query buffers: a build setting shared with
// the writer of saved queries (KV_SQL_MOT_DE_PASSE_SAUVE, sql/CMakeLists.txt).
const wchar_t* SQL_pszMotDePasseSauve();

// A named parameter: its name and its number (the caller's, or the position
// of its "{" when found by searching the text).
struct _stNOMPARAM {
    std::wstring sNom;
    uint32_t nNumero = 0;
};

class CSqlSauve final : public ISqlSauve {
public:
    CSqlSauve() = default;
    ~CSqlSauve() override = default;
    CSqlSauve(const CSqlSauve&) = delete;
    CSqlSauve& operator=(const CSqlSauve&) = delete;

    // ---- ISqlSauve, in its slot order ----
    void Release() override;
    // Clears the result text, the parameters and the options (the source
    // text and the name stay).
    void Reset() override;
    CXError* pclGetXError() override { return &m_clErreur; }
    // Writes the buffer (last version) into pclBuffer; 0 with the error set.
    int bFillSvgBuffer(CSimpleBuffer* pclBuffer) override;
    // Replaces the parameters through a run-time name checker (mode 1).
    int bRemplaceValParam(ITableManager* piTableManager, unsigned nNbValeur, CAny* pclValeurs) override;
    // Replaces the parameters through an edit-time name checker over the
    // project's data description (mode 1; substitution without one).
    int bRemplaceValParamEx(IGlobalAnalyse* piAnalyse, unsigned nNbValeur, CAny* pclValeurs) override;
    const wchar_t* pszGetRequeteSQL() override { return m_sResultat.c_str(); }
    // Reads a buffer; throws the module's error (28000004 unknown version,
    // 28000001 damaged buffer) with the name.
    void xDeserialiseBuffer(const wchar_t* pszNom, CSimpleBuffer* pclBuffer) override;
    int nGetNbParam() override { return static_cast<int>(m_tabParam.size()); }
    // The source text; the result text becomes the same text.
    int bAddSQLString(const wchar_t* pszTexte) override;
    // False for a null or empty name.
    int bAddParameter(const wchar_t* pszNom, unsigned nNumero) override;
    void AddParcoursDynamique(int b) override { m_bParcoursDynamique = b; }
    // The name of parameter nIndice; the empty string for a parameter
    // without a name. An index at or past the count lengthens the list to
    // it with nameless entries (below NB_PARAM_MAX); a negative index
    // changes nothing.
    const wchar_t* pszGetParamName(long nIndice) override;
    static constexpr size_t NB_PARAM_MAX = 1u << 16;
    void AddHSansCorrectionNQ(int b) override { m_bSansCorrectionNQ = b; }
    void AddUnicodeLiteral(int b) override { m_bUnicodeLiteral = b; }
    int vbIsUnicodeLiteral() override { return m_bUnicodeLiteral; }

    // ---- Used by the query manager ----
    // Lists the parameters written in the source text, each name once, with
    // the position of its first "{".
    void xInitialiseParametresParRecherche();
    // Replaces the parameters by the values (parameter i takes value i):
    // through the statement tree with a table manager, else by substitution.
    // A text that does not parse or check raises 28000002 (3.6) in mode 0
    // and falls back to substitution in any other mode.
    void xRemplaceValParam(ITableManager* piTableManager, unsigned nNbValeur, CAny* pclValeurs, int nMode);
    // The same through an edit-time checker over the project's data
    // description, in mode 1 (no table manager: nothing is opened);
    // substitution without a description.
    void xRemplaceValParam(IGlobalAnalyse* piAnalyse, unsigned nNbValeur, CAny* pclValeurs);
    // Whether the buffer's version is above the first.
    static bool bIsVersionKVR17(CSimpleBuffer* pclBuffer);
    // Substitutes the values of the virtual machine's parameter set into the
    // text itself; false when nothing was changed. Throws 28000002 (3.7)
    // when a value would change the statement.
    static bool gxbRemplaceParRemplacementDirect(CXYString<wchar_t>& sTexte, INAQueryParametersValue* piValeurs);

    const std::wstring& sGetSource() const { return m_sSource; }
    int bGetParcoursDynamique() const { return m_bParcoursDynamique; }
    int bGetSansCorrectionNQ() const { return m_bSansCorrectionNQ; }
    const std::vector<_stNOMPARAM>& tabGetParam() const { return m_tabParam; }

    // The checksum of the content: the 32-bit sum of its little-endian words,
    // plus each trailing byte.
    static uint32_t s_dwCheckSum(const uint8_t* pby, size_t n);
    // A new packing buffer of saved queries (methods, growth step, password,
    // first coded byte 4).
    static std::unique_ptr<CKVBuffer> s_pclNouveauBuffer();

    // A written form "{...}" found in a text: its start (the "{") and its end
    // (after the "}"), and its name with the spaces around it trimmed.
    struct STForme {
        size_t nDebut;
        size_t nFin;
        std::wstring sNom;
    };
    // The next written form from nDepuis; false when there is none.
    static bool s_bFormeSuivante(const std::wstring& s, size_t nDepuis, STForme& st);
    // Replaces every written form whose name has a value: outside string
    // literals by a literal of the value's type (texts quoted with quotes
    // doubled, NULL, numbers as written); inside a string literal by the
    // value's text with its quotes doubled. Forms without value stay.
    static std::wstring s_sSubstitue(const std::wstring& sTexte,
                                     const std::function<const CAny*(const std::wstring&)>& fnValeur);
    // The same, then checked with the SQL scanner: the text must read as the
    // same tokens as with every quoted value replaced by 'x'; otherwise
    // 28000002 (3.7) with the query name.
    static std::wstring s_xsSubstitueVerifie(const std::wstring& sTexte,
                                             const std::function<const CAny*(const std::wstring&)>& fnValeur,
                                             const wchar_t* pszNom);

private:
    void _xDeserialise(CKVBuffer& clBuffer, uint32_t dwVersion);
    void _xRemplaceParRemplacementDirect(const std::vector<std::pair<std::wstring, CAny*>>& tabValeurs);
    // Parses the source text, checks it with the checker, puts the values
    // into the statement's tree and writes its text again (the common part
    // of the two xRemplaceValParam).
    void _xRemplaceParArbre(CCorrecteurSql& clCorrecteur, CSqlErreur& clErreurs, ITableManager* piTableManager,
                            const std::vector<std::pair<std::wstring, CAny*>>& tabValeurs, int nMode);
    // Runs fn, catching the errors into the object's error; 1 or 0.
    template <typename FN>
    int _bProtege(FN&& fn);

    uint32_t m_nRefCount = 1;
    _CXErrorModule28 m_clErreur;
    std::wstring m_sSource;
    std::wstring m_sResultat;
    std::wstring m_sNom;
    std::vector<_stNOMPARAM> m_tabParam;
    int32_t m_bParcoursDynamique = 0;
    int32_t m_bSansCorrectionNQ = 0;
    int32_t m_bUnicodeLiteral = 0;
};
