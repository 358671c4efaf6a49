// The host's runner of SQL texts: loads the SQL module kv250sql64 through the
// driver, hands its SQL manager (proxy 32) the engine stand-in's utility,
// opens a table manager on a database folder (as kvdbload writes one) and
// runs texts through the query manager (proxy 30), reading the returned
// data access row by row. The command kvsql and the tests use it.
#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CAny;
class IItemData;
class IRequeteManager;
class INAQueryParametersValue;

namespace kvdb {
class CBase;
class CGestionnaireTablesDB;
}  // namespace kvdb

namespace kvhost {

class CModule;

// One value of a result row: its text, or NULL. It reads as an optional
// text: tested for a value, *v and value() give a copy of the text
// (std::wstring), v->... a member of that copy; sVue() the text in place.
// The text lives in the rows' blocks (CLignesSQL), as long as the rows.
class CValeurSQL {
public:
    CValeurSQL() = default;
    CValeurSQL(const wchar_t* p, size_t n) : m_p(p), m_n(n) {}  // p null: NULL
    bool has_value() const { return m_p != nullptr; }
    explicit operator bool() const { return has_value(); }
    std::wstring_view sVue() const { return m_p ? std::wstring_view(m_p, m_n) : std::wstring_view(); }
    std::wstring operator*() const { return std::wstring(sVue()); }
    std::wstring value() const {
        if (!m_p) throw std::bad_optional_access();
        return **this;
    }
    std::wstring value_or(std::wstring sSinon) const { return m_p ? **this : std::move(sSinon); }
    struct SCopie {
        std::wstring s;
        const std::wstring* operator->() const { return &s; }
    };
    SCopie operator->() const { return {**this}; }
    std::optional<std::wstring> oTexte() const { return m_p ? std::optional<std::wstring>(**this) : std::nullopt; }
    friend bool operator==(const CValeurSQL& a, const CValeurSQL& b) {
        return a.has_value() == b.has_value() && a.sVue() == b.sVue();
    }

private:
    const wchar_t* m_p = nullptr;
    size_t m_n = 0;
};

// The rows of a result, each of the same number of values: the values of
// many rows side by side in blocks of a few hundred bytes, their texts in
// blocks of their own, no allocation for each row or text; a row is a view
// of its values (valid while the rows, or a copy of them, live). Small
// blocks only: one large block asked for while the rows are read would have
// the C library merge every small block freed so far. A copy shares the
// texts, which never change.
class CLignesSQL {
public:
    using TValeur = CValeurSQL;

    CLignesSQL() = default;
    // A copy shares the texts; those it is given afterwards go into blocks
    // of its own.
    CLignesSQL(const CLignesSQL& o)
        : m_nColonnes(o.m_nColonnes), m_nParBloc(o.m_nParBloc), m_nLignes(o.m_nLignes), m_tabBlocs(o.m_tabBlocs),
          m_tabTextes(o.m_tabTextes) {}
    CLignesSQL& operator=(const CLignesSQL& o) {
        if (this != &o) *this = CLignesSQL(o);
        return *this;
    }
    CLignesSQL(CLignesSQL&&) = default;
    CLignesSQL& operator=(CLignesSQL&&) = default;

    class CLigne {
    public:
        CLigne(const TValeur* p, size_t n) : m_p(p), m_n(n) {}
        size_t size() const { return m_n; }
        bool empty() const { return m_n == 0; }
        const TValeur& operator[](size_t i) const { return m_p[i]; }
        const TValeur* begin() const { return m_p; }
        const TValeur* end() const { return m_p + m_n; }

    private:
        const TValeur* m_p;
        size_t m_n;
    };

    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = CLigne;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = CLigne;
        iterator(const CLignesSQL* p, size_t i) : m_p(p), m_i(i) {}
        CLigne operator*() const { return (*m_p)[m_i]; }
        iterator& operator++() {
            ++m_i;
            return *this;
        }
        iterator operator++(int) {
            iterator it = *this;
            ++m_i;
            return it;
        }
        bool operator==(const iterator& o) const { return m_i == o.m_i; }
        bool operator!=(const iterator& o) const { return m_i != o.m_i; }

    private:
        const CLignesSQL* m_p;
        size_t m_i;
    };

    // The number of values of each row: set before the first row.
    void SetColonnes(size_t n) {
        clear();
        m_nColonnes = n;
        m_nParBloc = n ? std::max<size_t>(1, knOctetsBloc / (n * sizeof(TValeur))) : 0;
    }
    size_t nColonnes() const { return m_nColonnes; }
    size_t size() const { return m_nLignes; }
    bool empty() const { return m_nLignes == 0; }
    CLigne operator[](size_t i) const {
        if (!m_nColonnes) return CLigne(nullptr, 0);
        return CLigne(m_tabBlocs[i / m_nParBloc].data() + (i % m_nParBloc) * m_nColonnes, m_nColonnes);
    }
    CLigne front() const { return (*this)[0]; }
    CLigne back() const { return (*this)[m_nLignes - 1]; }
    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, m_nLignes); }
    void clear();
    // A new last row, its nColonnes() values NULL, to be written there.
    TValeur* pAjoute();
    // Room for the n characters of a value's text (a terminator after
    // them), which *pv then holds.
    wchar_t* pTexte(TValeur* pv, size_t n);

private:
    static constexpr size_t knOctetsBloc = 640;
    // 896 bytes: under the C library's large requests (1008 bytes and up),
    // the ones that make it merge its freed small blocks first.
    static constexpr size_t knCarsBloc = 224;
    size_t m_nColonnes = 0, m_nParBloc = 0, m_nLignes = 0;
    std::vector<std::vector<TValeur>> m_tabBlocs;  // the list of blocks grows too: 8 bytes a block
    std::vector<std::shared_ptr<wchar_t[]>> m_tabTextes;
    size_t m_nCarsLibres = 0;  // in the last block of texts
};

// The answer of one text: the column names and rows, or the module's error
// message (its line and column included when the text does not parse).
struct SResultatSQL {
    bool bOk = false;
    bool bAcces = false;  // a data access was returned (false for DDL)
    std::vector<std::wstring> tabColonnes;
    CLignesSQL tabLignes;
    std::wstring sErreur;
    unsigned nCodeErreur = 0;
};

class CSessionSQL {
public:
    // Null with a message when the module does not load or the folder holds
    // no database.
    static std::unique_ptr<CSessionSQL> Ouvre(const std::string& sModule, const std::string& sDossier,
                                              std::string& sErreur);
    // The same over a module already loaded (as the library shop's SQL
    // module, number 28), which stays its owner's.
    static std::unique_ptr<CSessionSQL> OuvreSurModule(CModule* pModule, const std::string& sDossier,
                                                       std::string& sErreur);
    ~CSessionSQL();
    CSessionSQL(const CSessionSQL&) = delete;
    CSessionSQL& operator=(const CSessionSQL&) = delete;

    // Runs a text with the flags word of the query manager. Without
    // bLignes the access is obtained and its columns listed, no row read.
    SResultatSQL Execute(const std::wstring& sTexte, int nFlags = 0, bool bLignes = true);
    // The same, each row's items handed to pfnLigne as the access holds
    // them (their values read there), no row kept as text.
    using PFNLigne = std::function<void(const std::vector<IItemData*>& tabRubriques)>;
    SResultatSQL Parcourt(const std::wstring& sTexte, const PFNLigne& pfnLigne,
                          INAQueryParametersValue* piParametres = nullptr);
    // The table manager the texts run over (to declare its connections).
    kvdb::CGestionnaireTablesDB& Gestionnaire() { return *m_pGestionnaire; }

private:
    CSessionSQL() = default;
    static std::unique_ptr<CSessionSQL> _Ouvre(std::unique_ptr<CModule> pPropre, CModule* pModule,
                                               const std::string& sModule, const std::string& sDossier,
                                               std::string& sErreur);
    SResultatSQL _Execute(const std::wstring& sTexte, int nFlags, bool bLignes, const PFNLigne* ppfnLigne,
                          INAQueryParametersValue* piParametres = nullptr);
    std::unique_ptr<CModule> m_pModulePropre;
    CModule* m_pModule = nullptr;
    std::shared_ptr<kvdb::CBase> m_pBase;
    std::unique_ptr<kvdb::CGestionnaireTablesDB> m_pGestionnaire;
    IRequeteManager* m_piRequetes = nullptr;
    bool m_bModuleXML = false;  // this session put the XML module's loader in the library shop
};

// The text of one value as a result shows it (nullopt for NULL).
std::optional<std::wstring> sTexteValeur(const CAny& a);

// The text of a result, one row a line, values separated by "|", NULL
// written NULL; or "error: " and the message.
std::wstring sFormate(const SResultatSQL& r);

// UTF-8 bytes (command lines, files) to wide text and back, by the module's
// lenient decoder.
std::wstring sLarge(const std::string& s);
std::string sUTF8(const std::wstring& w);

}  // namespace kvhost
