// Writes a compiled path's item tree back as path text, for the tests and
// the fuzz target: every compound expression in parentheses, member names
// and variables quoted, so that the text reads back to the same tree.
// Sequences are written in parentheses, which the grammar reads back as the
// same sequence; a decimal always has a point or an exponent. With
// bValeurs, integers and decimals are written alike (by value), to compare
// trees with another reader that types numbers its way.
#pragma once
#include <cstdio>
#include <string>

#include "sql/jsonpath/JsonPathItem.h"

namespace kvtest {

inline std::string sQuoteJsonPath(const char* psz) {
    std::string s = "\"";
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(psz ? psz : ""); *p; ++p) {
        if (*p == '"' || *p == '\\') {
            s += '\\';
            s += static_cast<char>(*p);
        } else if (*p < 0x20) {
            char sz[8];
            std::snprintf(sz, sizeof sz, "\\u%04x", *p);
            s += sz;
        } else {
            s += static_cast<char>(*p);
        }
    }
    return s + "\"";
}

inline std::string sEcritJsonPath(const CJsonPathItem* pcl, bool bValeurs = false);

inline std::string sEcritItemJsonPath(const CJsonPathItem* pcl, bool bValeurs) {
    using I = CJsonPathItem;
    auto e = [bValeurs](const CJsonPathItem* p) { return sEcritJsonPath(p, bValeurs); };
    auto binaire = [&](const char* pszOp) {
        return "(" + e(pcl->m_arg1.pclItem) + " " + pszOp + " " + e(pcl->m_arg2.pclItem) + ")";
    };
    char sz[64];
    switch (pcl->m_eType) {
        case I::ABS: return ".abs()";
        case I::CEILING: return ".ceiling()";
        case I::DOUBLE: return ".double()";
        case I::FLOOR: return ".floor()";
        case I::KEYVALUE: return ".keyvalue()";
        case I::SIZE: return ".size()";
        case I::TYPE: return ".type()";
        case I::DATETIME:
            return ".datetime(" + (pcl->m_arg1.pclItem ? e(pcl->m_arg1.pclItem) : std::string()) + ")";
        case I::ADD: return binaire("+");
        case I::SUB: return binaire("-");
        case I::MUL: return binaire("*");
        case I::DIV: return binaire("/");
        case I::MOD: return binaire("%");
        case I::AND: return binaire("&&");
        case I::OR: return binaire("||");
        case I::EQUAL: return binaire("==");
        case I::NOTEQUAL: return binaire("!=");
        case I::LESS: return binaire("<");
        case I::LESSEQUAL: return binaire("<=");
        case I::GREATER: return binaire(">");
        case I::GREATEREQUAL: return binaire(">=");
        case I::STARTSWITH: return binaire("starts with");
        case I::LIKEREGEX: {
            std::string s = "(" + e(pcl->m_arg1.pclItem) + " like_regex " + sQuoteJsonPath(pcl->m_arg2.pszTexte);
            if (pcl->m_nFlags) {
                s += " flag \"";
                if (pcl->m_nFlags & I::FLAG_I) s += 'i';
                if (pcl->m_nFlags & I::FLAG_M) s += 'm';
                if (pcl->m_nFlags & I::FLAG_N) s += 'n';
                s += '"';
            }
            return s + ")";
        }
        case I::MINUS: return "(-" + e(pcl->m_arg1.pclItem) + ")";
        case I::PLUS: return "(+" + e(pcl->m_arg1.pclItem) + ")";
        case I::NOT: return "!(" + e(pcl->m_arg1.pclItem) + ")";
        case I::ISUNKNOWN: return "((" + e(pcl->m_arg1.pclItem) + ") is unknown)";
        case I::EXISTS: return "exists (" + e(pcl->m_arg1.pclItem) + ")";
        case I::FILTER: return "?(" + e(pcl->m_arg1.pclItem) + ")";
        case I::ANYARRAY: return "[*]";
        case I::ANYKEY: return ".*";
        case I::ARRAYSUBSCRIPTS: {
            std::string s = "[";
            for (int64_t k = 0; k < pcl->m_arg1.nNombre; ++k) {
                if (k) s += ",";
                s += e(pcl->m_arg2.ppclTableau[2 * k]);
                if (pcl->m_arg2.ppclTableau[2 * k + 1]) s += " to " + e(pcl->m_arg2.ppclTableau[2 * k + 1]);
            }
            return s + "]";
        }
        case I::SUBSCRIPT: return "<subscript>";
        case I::BOOL: return pcl->m_arg1.bValeur ? "true" : "false";
        case I::NULLVALUE: return "null";
        case I::INTEGER:
            if (bValeurs) std::snprintf(sz, sizeof sz, "%.17g", static_cast<double>(pcl->m_arg1.nValeur));
            else std::snprintf(sz, sizeof sz, "%lld", static_cast<long long>(pcl->m_arg1.nValeur));
            return sz;
        case I::DECIMAL: {
            // An infinity (from too large an exponent) reads back from 1e999.
            if (pcl->m_arg1.dValeur > 1.7976931348623157e308) return "1e999";
            if (pcl->m_arg1.dValeur < -1.7976931348623157e308) return "-1e999";
            std::snprintf(sz, sizeof sz, "%.17g", pcl->m_arg1.dValeur);
            std::string s = sz;
            // A decimal reads back as one: 5.0, not the integer 5.
            if (!bValeurs && s.find_first_of(".en") == std::string::npos) s += ".0";
            return s;
        }
        case I::STRING: return sQuoteJsonPath(pcl->m_arg1.pszTexte);
        case I::VARIABLE: return "$" + sQuoteJsonPath(pcl->m_arg1.pszTexte);
        case I::KEY: return "." + sQuoteJsonPath(pcl->m_arg1.pszTexte);
        case I::ROOT: return "$";
        case I::CURRENT: return "@";
        case I::LAST: return "last";
        case I::ARRAY: return "[" + (pcl->m_arg1.pclItem ? e(pcl->m_arg1.pclItem) : std::string()) + "]";
        case I::OBJECT: {
            std::string s = "{";
            for (int32_t k = 0; k < pcl->m_arg1.nNombre32; ++k) {
                const CJsonPathItem* f = pcl->m_arg2.ppclTableau[k];
                if (k) s += ", ";
                s += sQuoteJsonPath(f->m_arg1.pszTexte) + ": " + e(f->m_arg2.pclItem);
            }
            return s + "}";
        }
        case I::OBJECTFIELD: return "<field>";
        case I::SEQUENCE: {
            std::string s = "(";
            for (int32_t k = 0; k < pcl->m_arg1.nNombre32; ++k) s += (k ? ", " : "") + e(pcl->m_arg2.ppclTableau[k]);
            return s + ")";
        }
    }
    return "<?>";
}

// The chain that starts at pcl.
inline std::string sEcritJsonPath(const CJsonPathItem* pcl, bool bValeurs) {
    if (!pcl) return "<null>";
    std::string s;
    for (const CJsonPathItem* p = pcl; p; p = p->m_pclSuivant) s += sEcritItemJsonPath(p, bValeurs);
    // A predicate that is not in parentheses of its own takes none of the
    // accessors that follow it unless it gets them.
    if (pcl->m_pclSuivant && (pcl->m_eType == CJsonPathItem::EXISTS || pcl->m_eType == CJsonPathItem::NOT)) {
        const std::string sTete = sEcritItemJsonPath(pcl, bValeurs);
        s = "(" + sTete + ")" + s.substr(sTete.size());
    }
    return s;
}

}  // namespace kvtest
