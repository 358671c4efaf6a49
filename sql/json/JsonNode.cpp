/*
 * Builds, searches, copies and prints a JSON tree whose nodes come from a caller's allocator and
 * are linked through m_pclSuivant. JsonNodeParse runs the reader over a text, and
 * __JSONNodeHandler places each reported value by the container that is open at that moment. A
 * member of an object is a key header with its value node inside the same block, and the object's
 * chain links the value nodes, so code walking it goes back to the key with pclDe. Strings, keys
 * and parsed reals point into the source text instead of copying it, so that text must outlive the
 * tree. CJsonNodeStorage goes the other way and dresses a single language value as a node.
 */
#include "sql/json/JsonNode.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "base/dates/DateTimeBase.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/text/STOCAW.h"
#include "base/values/Any.h"
#include "sql/json/JSONReader.h"
#include "sql/json/JSONTexte.h"
#include "sql/module/ErreurSQL.h"

// A node takes up only the bytes its kind needs, so allocation and copying must go by this size
// and not by sizeof a class. The table is indexed by m_eType: a new kind needs its entry here, and
// a kind outside the table gives 0.
size_t CJsonNodeBase::getStorageSize() const {
    static const uint8_t tabTaille[15] = {17, 25, 9, 21, 10, 10, 11, 13, 17, 10, 11, 13, 17, 29, 17};
    return m_eType < 15 ? tabTaille[m_eType] : 0;
}

// Follows the chain from the first member, so when a name is repeated the earliest one wins. The
// result is the value node inside the member, not the member.
CJsonNodeBase* CJsonNodeObject::findMemberValue(const char* pszNom) const {
    for (CJsonNodeBase* p = m_pclPremier; p; p = p->m_pclSuivant) {
        const CJsonNodeMember* pclMembre = CJsonNodeMember::pclDe(p);
        const int32_t n = pclMembre->m_nCle;
        if (bJsonStringEqual(pclMembre->m_pszCle ? pclMembre->m_pszCle : "", n > 0 ? static_cast<unsigned long>(n) : 0,
                             pszNom))
            return p;
    }
    return nullptr;
}

// Walks the whole chain to find its end, so filling a long array this way takes quadratic time.
// pcl should arrive with a null m_pclSuivant: nodes hanging behind it would join the array while
// the count rises by one.
void CJsonNodeArray::AddElement(CJsonNodeBase* pcl) {
    if (!m_pclPremier) {
        m_pclPremier = pcl;
    } else {
        CJsonNodeBase* p = m_pclPremier;
        while (p->m_pclSuivant) p = p->m_pclSuivant;
        p->m_pclSuivant = pcl;
    }
    ++m_nNombre;
}

CXYString<wchar_t> CJsonNodeString::csGetDecodedStringW() const {
    if (!m_pszTexte || m_nLongueur <= 0) return CXYString<wchar_t>();
    return csDecodeStringJsonW(m_pszTexte, static_cast<unsigned long>(m_nLongueur));
}

const char* CJsonNodeNumber::getDoubleAsString(int& nLongueur) const {
    // The kind is tested before the text fields are read, since a node of another kind may have
    // been allocated without room for them.
    if (m_eType != JSON_NODE_REAL || !m_pszTexte) {
        nLongueur = 0;
        return nullptr;
    }
    nLongueur = m_nLongueur;
    return m_pszTexte;
}

namespace {

// SetValue receives only an address, so T must be the C++ type that nType stands for. The type is
// set first, then the value, and the flags are cleared last.
template <typename T>
void Pose(CAny& cl, uint16_t nType, T v) {
    cl.__SetType(nType);
    cl.SetValue(&v);
    cl.EffaceFlags();
}

// The integer and double kinds; false for the others.
bool bNombre(const CJsonNodeNumber* pcl, CAny& cl) {
    switch (pcl->m_eType) {
        case JSON_NODE_INT8: Pose(cl, ANYTYPE_KLI1, pcl->m_v.i8); return true;
        case JSON_NODE_INT16: Pose(cl, ANYTYPE_KLI2, pcl->m_v.i16); return true;
        case JSON_NODE_INT32: Pose(cl, ANYTYPE_KLI4, pcl->m_v.i32); return true;
        case JSON_NODE_INT64: Pose(cl, ANYTYPE_KLI8, pcl->m_v.i64); return true;
        case JSON_NODE_UINT8: Pose(cl, ANYTYPE_KLUI1, pcl->m_v.u8); return true;
        case JSON_NODE_UINT16: Pose(cl, ANYTYPE_KLUI2, pcl->m_v.u16); return true;
        case JSON_NODE_UINT32: Pose(cl, ANYTYPE_KLUI4, pcl->m_v.u32); return true;
        case JSON_NODE_UINT64: Pose(cl, ANYTYPE_KLUI8, pcl->m_v.u64); return true;
        case JSON_NODE_REAL: Pose(cl, ANYTYPE_KLR8, pcl->m_v.d); return true;
        default: return false;
    }
}

}  // namespace

// Gives a real as a double even when its text is kept, where getValue gives the text. For a kind
// that is not a number clValeur is left as it was.
void CJsonNodeNumber::getAny(CAny& clValeur) const { bNombre(this, clValeur); }

void CJsonNodeBase::getValue(CAny& clValeur) const {
    switch (m_eType) {
        case JSON_NODE_NULL: clValeur.SetNull(); return;
        // The stored byte is reduced to an int of 0 or 1 before it is posed as a boolean.
        case JSON_NODE_BOOLEAN: Pose(clValeur, ANYTYPE_KLBOOL, static_cast<int>(static_cast<const CJsonNodeBoolean*>(this)->m_bValeur != 0)); return;
        case JSON_NODE_STRING: {
            const CXYString<wchar_t> s = static_cast<const CJsonNodeString*>(this)->csGetDecodedStringW();
            clValeur.__SetType(ANYTYPE_KLDSTRW);
            // The length is counted in bytes, not characters: with a four-byte wchar_t, five
            // characters make 20.
            clValeur.SetValueFromUNICODE(s.pszGet() ? s.pszGet() : L"", static_cast<TAILLEANY>(s.nGetLength()) * sizeof(wchar_t));
            clValeur.EffaceFlags();
            return;
        }
        case JSON_NODE_REAL: {
            const auto* pcl = static_cast<const CJsonNodeNumber*>(this);
            // A real that still has its text is returned as a string, which keeps digits a double
            // would lose; only a real without text comes back as a number.
            if (pcl->m_pszTexte) {
                clValeur.__SetType(ANYTYPE_KLDSTRA);
                clValeur.SetValueFromANSI(pcl->m_pszTexte, pcl->m_nLongueur > 0 ? pcl->m_nLongueur : 0);
                clValeur.EffaceFlags();
                return;
            }
            bNombre(pcl, clValeur);
            return;
        }
        case JSON_NODE_DATETIME: {
            uint64_t n;
            // The date's eight bytes start right after the common header, where setAny puts them
            // through m_v.u64. memcpy reads them whatever their alignment.
            std::memcpy(&n, reinterpret_cast<const char*>(this) + sizeof(CJsonNodeBase), sizeof n);
            Pose(clValeur, ANYTYPE_KLDATETIME, n);
            return;
        }
        // Objects and arrays also end up here; bNombre refuses them and clValeur keeps its former
        // content.
        default: bNombre(static_cast<const CJsonNodeNumber*>(this), clValeur); return;
    }
}

// Refills the one node held by this object. For texts, currencies and decimals the node points
// into m_sTexte, so it is good only until the next setAny or the end of this object.
void CJsonNodeStorage::setAny(CAny& clValeur) {
    CJsonNodeNumber& n = m_clNoeud;
    n.m_pclSuivant = nullptr;
    n.m_v.u64 = 0;
    n.m_pszTexte = nullptr;
    n.m_nLongueur = 0;
    // Nullness is read from the source before the flags of the copy are cleared. It does not give
    // a null node: the node keeps the kind of the type, with zero, false or an empty text.
    const bool bNull = clValeur.bIsNull();
    CAny cl(clValeur);
    cl.EffaceFlags();
    const uint8_t t = cl.nGetTypeCode();
    int64_t i = 0;
    uint64_t u = 0;
    double d = 0;
    switch (t) {
        case ANYTYPE_KLBOOL: {
            int b = 0;
            if (!bNull) cl.nGetI4(&b);
            n.m_eType = JSON_NODE_BOOLEAN;
            reinterpret_cast<CJsonNodeBoolean&>(n).m_bValeur = b ? 1 : 0;
            return;
        }
        case ANYTYPE_KLUI1: case ANYTYPE_KLUI2: case ANYTYPE_KLUI4: case ANYTYPE_KLUI8:
            if (!bNull) cl.nGetBitField_64(u);
            // Relies on both enumerations listing the widths in the same order, 1, 2, 4 then 8
            // bytes: the offset of the type from ANYTYPE_KLUI1 is also the offset of the kind.
            n.m_eType = static_cast<uint8_t>(JSON_NODE_UINT8 + (t - ANYTYPE_KLUI1));
            if (t == ANYTYPE_KLUI1) n.m_v.u8 = static_cast<uint8_t>(u);
            else if (t == ANYTYPE_KLUI2) n.m_v.u16 = static_cast<uint16_t>(u);
            else if (t == ANYTYPE_KLUI4) n.m_v.u32 = static_cast<uint32_t>(u);
            else n.m_v.u64 = u;
            return;
        case ANYTYPE_KLI1: case ANYTYPE_KLI2: case ANYTYPE_KLI4: case ANYTYPE_KLI8:
            if (!bNull) cl.nGetINT_64(&i);
            // Same offset rule as for the unsigned kinds, counted from ANYTYPE_KLI1.
            n.m_eType = static_cast<uint8_t>(JSON_NODE_INT8 + (t - ANYTYPE_KLI1));
            if (t == ANYTYPE_KLI1) n.m_v.i8 = static_cast<int8_t>(i);
            else if (t == ANYTYPE_KLI2) n.m_v.i16 = static_cast<int16_t>(i);
            else if (t == ANYTYPE_KLI4) n.m_v.i32 = static_cast<int32_t>(i);
            else n.m_v.i64 = i;
            return;
        case ANYTYPE_KLR4: case ANYTYPE_KLR8:
            if (!bNull) cl.nGetREAL(&d);
            n.m_eType = JSON_NODE_REAL;
            n.m_v.d = d;
            return;
        // These exact types become a real with both forms: the text carries every digit, the
        // double serves callers that want a number.
        case ANYTYPE_KLCY: case ANYTYPE_KLDECIMAL: {
            n.m_eType = JSON_NODE_REAL;
            if (bNull) return;
            STOCAW st;
            st.nCodePage = 65001;
            m_sTexte = CXYString<char>();
            cl.__nFillString(m_sTexte, &st);
            CAny clReel(cl);
            // The cast is done on a second copy, so cl keeps its exact value. If the cast answers
            // 100 or more, d stays 0 and only the text carries the value.
            if (clReel.__nCastTo(ANYTYPE_KLR8, nullptr, 0) < 100) clReel.nGetREAL(&d);
            n.m_v.d = d;
            n.m_pszTexte = m_sTexte.pszGet() ? m_sTexte.pszGet() : "";
            n.m_nLongueur = m_sTexte.nGetLength();
            return;
        }
        case ANYTYPE_KLDATETIME: {
            n.m_eType = JSON_NODE_DATETIME;
            const void* p = nullptr;
            // Without a usable address the node keeps the zero put in m_v at the start.
            if (!bNull && cl.nGetDataAdr(&p) < 100 && p) std::memcpy(&n.m_v.u64, p, sizeof(uint64_t));
            return;
        }
        // Any type not named above is stored as its UTF-8 text.
        default: {
            n.m_eType = JSON_NODE_STRING;
            auto& clChaine = reinterpret_cast<CJsonNodeString&>(n);
            m_sTexte = CXYString<char>();
            if (!bNull) {
                STOCAW st;
                st.nCodePage = 65001;
                cl.__nFillString(m_sTexte, &st);
            }
            clChaine.m_pszTexte = m_sTexte.pszGet() ? m_sTexte.pszGet() : "";
            clChaine.m_nLongueur = m_sTexte.nGetLength();
            return;
        }
    }
}

namespace {

void Ajoute(CXYString<char>& s, const char* psz, int n = -1) { s.nConcat(psz, n); }

// Writes the body as it stands between the quotes, with no escaping, because keys and parsed
// strings are kept in their raw escaped form.
void AjouteTexte(CXYString<char>& s, const char* psz, int32_t n) {
    Ajoute(s, "\"");
    if (psz && n > 0) Ajoute(s, psz, n);
    Ajoute(s, "\"");
}

template <typename T>
void AjouteNombre(CXYString<char>& s, const char* pszFormat, T v) {
    // The longest 64-bit integer text has 20 characters, so snprintf does not truncate and n is
    // the real length.
    char tab[40];
    const int n = std::snprintf(tab, sizeof tab, pszFormat, v);
    Ajoute(s, tab, n);
}

}  // namespace

// Appends the tree to s by recursion, with spaces around the separators: { "a" : 1 , "b" : [] }.
// An empty container gets no inner space.
void CJsonNodeBase::Dump(CXYString<char>& s) const {
    // The cast is made before the kind is known; it is only followed in the number cases.
    const auto* pclNombre = static_cast<const CJsonNodeNumber*>(this);
    switch (m_eType) {
        case JSON_NODE_OBJECT: {
            const CJsonNodeBase* p = static_cast<const CJsonNodeObject*>(this)->m_pclPremier;
            Ajoute(s, "{");
            if (p) Ajoute(s, " ");
            for (; p; p = p->m_pclSuivant) {
                const CJsonNodeMember* pclMembre = CJsonNodeMember::pclDe(p);
                AjouteTexte(s, pclMembre->m_pszCle, pclMembre->m_nCle);
                Ajoute(s, " : ");
                p->Dump(s);
                Ajoute(s, p->m_pclSuivant ? " , " : " ");
            }
            Ajoute(s, "}");
            return;
        }
        case JSON_NODE_ARRAY: {
            const CJsonNodeBase* p = static_cast<const CJsonNodeArray*>(this)->m_pclPremier;
            Ajoute(s, "[");
            if (p) Ajoute(s, " ");
            for (; p; p = p->m_pclSuivant) {
                p->Dump(s);
                Ajoute(s, p->m_pclSuivant ? " , " : " ");
            }
            Ajoute(s, "]");
            return;
        }
        case JSON_NODE_NULL: Ajoute(s, "null"); return;
        case JSON_NODE_BOOLEAN: Ajoute(s, static_cast<const CJsonNodeBoolean*>(this)->m_bValeur ? "true" : "false"); return;
        case JSON_NODE_STRING: {
            const auto* pcl = static_cast<const CJsonNodeString*>(this);
            AjouteTexte(s, pcl->m_pszTexte, pcl->m_nLongueur);
            return;
        }
        case JSON_NODE_INT8: AjouteNombre(s, "%d", static_cast<int>(pclNombre->m_v.i8)); return;
        case JSON_NODE_INT16: AjouteNombre(s, "%d", static_cast<int>(pclNombre->m_v.i16)); return;
        case JSON_NODE_INT32: AjouteNombre(s, "%d", static_cast<int>(pclNombre->m_v.i32)); return;
        case JSON_NODE_INT64: AjouteNombre(s, "%lld", static_cast<long long>(pclNombre->m_v.i64)); return;
        case JSON_NODE_UINT8: AjouteNombre(s, "%u", static_cast<unsigned>(pclNombre->m_v.u8)); return;
        case JSON_NODE_UINT16: AjouteNombre(s, "%u", static_cast<unsigned>(pclNombre->m_v.u16)); return;
        case JSON_NODE_UINT32: AjouteNombre(s, "%u", static_cast<unsigned>(pclNombre->m_v.u32)); return;
        case JSON_NODE_UINT64: AjouteNombre(s, "%llu", static_cast<unsigned long long>(pclNombre->m_v.u64)); return;
        case JSON_NODE_REAL:
            // A parsed real is written with its own characters, so 1.10 stays 1.10 and 1e2 is not
            // expanded.
            if (pclNombre->m_pszTexte) {
                if (pclNombre->m_nLongueur > 0) Ajoute(s, pclNombre->m_pszTexte, pclNombre->m_nLongueur);
            } else {
                // The shortest text that reads back as the same double, with
                // a '.' whatever the locale (printf's %g kept six digits).
                char tab[32];
                const auto r = std::to_chars(tab, tab + sizeof tab, pclNombre->m_v.d);
                Ajoute(s, tab, static_cast<int>(r.ptr - tab));
            }
            return;
        case JSON_NODE_DATETIME: {
            // The 17-digit text form, unquoted.
            CDateTimeBase clDate;
            std::memcpy(static_cast<void*>(&clDate), reinterpret_cast<const char*>(this) + sizeof(CJsonNodeBase),
                        sizeof clDate);
            char tab[32] = {};
            clDate.VersChaine(tab, sizeof tab);
            Ajoute(s, tab);
            return;
        }
        // A kind unknown here writes nothing.
        default: return;
    }
}

namespace {

// Builds the tree as the reader reports values.
class __JSONNodeHandler {
public:
    // JSONReader accepts this class through CJSONHandlerDetail, so the whole set of callbacks
    // below must exist: with one gone, the reader would call bValeur instead, which this class
    // does not have.
    explicit __JSONNodeHandler(CJsonAllocateur& clAllocateur) : m_clAllocateur(clAllocateur) {}

    bool Null() { return _pclNouveau(JSON_NODE_NULL) != nullptr; }
    bool Bool(bool b) {
        static_cast<CJsonNodeBoolean*>(_pclNouveau(JSON_NODE_BOOLEAN))->m_bValeur = b ? 1 : 0;
        return true;
    }
    bool RawString(const char* p, int32_t n) {
        auto* pcl = static_cast<CJsonNodeString*>(_pclNouveau(JSON_NODE_STRING));
        // Points into the text being parsed, with the escapes still in place; csGetDecodedStringW
        // decodes them on demand.
        pcl->m_pszTexte = p;
        pcl->m_nLongueur = n;
        return true;
    }
    bool RawKey(const char* p, int32_t n) {
        // The key only waits here: the reader reports the member's value next, and _pclNouveau
        // then copies the key into the new member.
        m_stEtat.pszCle = p;
        m_stEtat.nCle = n;
        return true;
    }
    bool NumberUnsigned64(uint64_t u) {
        // The narrowest kind is chosen because it fixes the size of the node: 200 takes one byte,
        // 300 two, 70000 four.
        if (u <= 0xFF) return _Nombre(JSON_NODE_UINT8)->m_v.u8 = static_cast<uint8_t>(u), true;
        if (u <= 0xFFFF) return _Nombre(JSON_NODE_UINT16)->m_v.u16 = static_cast<uint16_t>(u), true;
        if (u <= 0xFFFFFFFFu) return _Nombre(JSON_NODE_UINT32)->m_v.u32 = static_cast<uint32_t>(u), true;
        _Nombre(JSON_NODE_UINT64)->m_v.u64 = u;
        return true;
    }
    bool NumberSigned64(int64_t i) {
        // The reader calls this only for numbers written with a minus sign, so 5 is stored as
        // UINT8 while -5 is INT8 and -200 INT16.
        if (i >= -128 && i <= 127) return _Nombre(JSON_NODE_INT8)->m_v.i8 = static_cast<int8_t>(i), true;
        if (i >= -32768 && i <= 32767) return _Nombre(JSON_NODE_INT16)->m_v.i16 = static_cast<int16_t>(i), true;
        if (i >= INT32_MIN && i <= INT32_MAX) return _Nombre(JSON_NODE_INT32)->m_v.i32 = static_cast<int32_t>(i), true;
        _Nombre(JSON_NODE_INT64)->m_v.i64 = i;
        return true;
    }
    bool NumberDouble(double d, const char* p, int32_t n) {
        CJsonNodeNumber* pcl = _Nombre(JSON_NODE_REAL);
        pcl->m_v.d = d;
        // The source characters are kept beside the double for Dump, getValue and
        // getDoubleAsString.
        pcl->m_pszTexte = p;
        pcl->m_nLongueur = n;
        return true;
    }
    bool StartObject() {
        // The node must be created while the parent's state is still current, as that links it to
        // its parent and records it as the last child. The state saved just after therefore
        // already knows it, and the next sibling is chained behind it.
        auto* pcl = static_cast<CJsonNodeObject*>(_pclNouveau(JSON_NODE_OBJECT));
        // _pclNouveau fills only the common header, so the fields of each kind are set by its
        // callback; an empty object would otherwise keep whatever the memory held.
        pcl->m_pclPremier = nullptr;
        m_tabPile.push_back(m_stEtat);
        m_stEtat = STSTATE();
        m_stEtat.pclObjet = pcl;
        return true;
    }
    bool StartArray() {
        auto* pcl = static_cast<CJsonNodeArray*>(_pclNouveau(JSON_NODE_ARRAY));
        pcl->m_pclPremier = nullptr;
        pcl->m_nNombre = 0;
        m_tabPile.push_back(m_stEtat);
        m_stEtat = STSTATE();
        m_stEtat.pclTableau = pcl;
        return true;
    }
    bool EndObject() { return _bDepile(); }
    bool EndArray() { return _bDepile(); }

    CJsonNodeBase* pclGetRacine() const { return m_pclRacine; }

private:
    // What is needed to append to the open container. At most one of pclObjet and pclTableau is
    // set; with neither, the next value is the root. The last child is kept so that appending
    // needs no walk along the chain.
    struct STSTATE {
        CJsonNodeArray* pclTableau = nullptr;
        CJsonNodeBase* pclDernierElement = nullptr;
        CJsonNodeObject* pclObjet = nullptr;
        CJsonNodeBase* pclDernierMembre = nullptr;  // its value node
        const char* pszCle = nullptr;
        int32_t nCle = 0;
    };

    CJsonNodeNumber* _Nombre(EJSON_NODE_TYPE e) { return static_cast<CJsonNodeNumber*>(_pclNouveau(e)); }

    // A new unlinked node of the kind, placed by the current state.
    CJsonNodeBase* _pclNouveau(EJSON_NODE_TYPE e) {
        // A temporary header, made only to ask getStorageSize for the size of this kind.
        CJsonNodeBase clTete{};
        clTete.m_eType = e;
        const size_t nTaille = clTete.getStorageSize();
        CJsonNodeBase* pcl;
        // In an object, key and value share one block: the value node lies inside the member, and
        // only that node is chained.
        if (m_stEtat.pclObjet) {
            auto* pclMembre = static_cast<CJsonNodeMember*>(
                m_clAllocateur.Allocate(CJsonNodeMember::SizeWithoutValue + nTaille));
            pclMembre->m_pszCle = m_stEtat.pszCle;
            pclMembre->m_nCle = m_stEtat.nCle;
            pcl = pclMembre->pclValeur();
            if (m_stEtat.pclDernierMembre)
                m_stEtat.pclDernierMembre->m_pclSuivant = pcl;
            else
                m_stEtat.pclObjet->m_pclPremier = pcl;
            m_stEtat.pclDernierMembre = pcl;
        } else {
            pcl = static_cast<CJsonNodeBase*>(m_clAllocateur.Allocate(nTaille));
            if (m_stEtat.pclTableau) {
                if (m_stEtat.pclDernierElement)
                    m_stEtat.pclDernierElement->m_pclSuivant = pcl;
                else
                    m_stEtat.pclTableau->m_pclPremier = pcl;
                m_stEtat.pclDernierElement = pcl;
                ++m_stEtat.pclTableau->m_nNombre;
            } else {
                m_pclRacine = pcl;
            }
        }
        pcl->m_eType = e;
        pcl->m_pclSuivant = nullptr;
        return pcl;
    }
    bool _bDepile() {
        // Each end restores the state that its start had saved, so the stack is empty again once
        // the root container closes.
        if (m_tabPile.empty()) return false;
        m_stEtat = m_tabPile.back();
        m_tabPile.pop_back();
        return true;
    }

    CJsonAllocateur& m_clAllocateur;
    STSTATE m_stEtat;
    std::vector<STSTATE> m_tabPile;
    CJsonNodeBase* m_pclRacine = nullptr;
};

}  // namespace

// Returns the root, or null with the error in clErreur, which is not touched on success. A tree
// begun before the error is not returned.
CJsonNodeBase* JsonNodeParse(const char* pszTexte, CXError& clErreur, CJsonAllocateur& clAllocateur) {
    __JSONNodeHandler clHandler(clAllocateur);
    // A null text is read as an empty one and so fails with JSONERR_VIDE.
    JSONReader<__JSONNodeHandler> clLecteur(clHandler, pszTexte ? pszTexte : "");
    if (clLecteur.bLit()) return clHandler.pclGetRacine();
    CXError clErreurLecture(&gstMyModuleInfo28);
    JSONReaderErrorHandler(&clErreurLecture).Error(clLecteur.eGetErreur(), clLecteur.nGetLigne(), clLecteur.nGetColonne());
    clErreur.LightCopy(&clErreurLecture);
    return nullptr;
}

// Wraps a node, or nothing, in a new array. pcl is linked and not copied, and its own m_pclSuivant
// is left alone, so it should be null to agree with the count of 1.
CJsonNodeArray* JsonCreateArray(CJsonNodeBase* pcl, CJsonAllocateur& clAllocateur) {
    auto* pclTableau = static_cast<CJsonNodeArray*>(clAllocateur.Allocate(sizeof(CJsonNodeArray)));
    pclTableau->m_eType = JSON_NODE_ARRAY;
    pclTableau->m_pclSuivant = nullptr;
    pclTableau->m_pclPremier = pcl;
    pclTableau->m_nNombre = pcl ? 1 : 0;
    return pclTableau;
}

// Copies the value into the new member but keeps only the address of the key, which must stay
// valid as long as the member. pclValeur must not be null, as its size is read first.
CJsonNodeMember* JsonCreateMember(const char* pszCle, int32_t nCle, const CJsonNodeBase* pclValeur,
                                  CJsonNodeMember* pclSuivant, CJsonAllocateur& clAllocateur) {
    const size_t nTaille = pclValeur->getStorageSize();
    auto* pclMembre =
        static_cast<CJsonNodeMember*>(clAllocateur.Allocate(CJsonNodeMember::SizeWithoutValue + nTaille));
    pclMembre->m_pszCle = pszCle;
    pclMembre->m_nCle = nCle;
    std::memcpy(static_cast<void*>(pclMembre->pclValeur()), pclValeur, nTaille);
    // The copied bytes include the link the value had in its former chain, so it has to be
    // replaced; the new one points to the next member's value node.
    pclMembre->pclValeur()->m_pclSuivant = pclSuivant ? pclSuivant->pclValeur() : nullptr;
    return pclMembre;
}

CJsonNodeBase* JsonClone(const CJsonNodeBase* pcl, bool bProfond, CJsonAllocateur& clAllocateur) {
    if (bProfond && pcl->m_eType == JSON_NODE_OBJECT) {
        auto* pclCopie = static_cast<CJsonNodeObject*>(clAllocateur.Allocate(sizeof(CJsonNodeObject)));
        pclCopie->m_eType = JSON_NODE_OBJECT;
        pclCopie->m_pclSuivant = nullptr;
        pclCopie->m_pclPremier = nullptr;
        CJsonNodeBase* pclDernier = nullptr;
        for (const CJsonNodeBase* p = static_cast<const CJsonNodeObject*>(pcl)->m_pclPremier; p; p = p->m_pclSuivant) {
            const CJsonNodeMember* pclMembre = CJsonNodeMember::pclDe(p);
            CJsonNodeBase* pclValeur =
                JsonCreateMember(pclMembre->m_pszCle, pclMembre->m_nCle, p, nullptr, clAllocateur)->pclValeur();
            // Each copied value comes with a null link, so the chain is rebuilt here in the
            // original order.
            if (pclDernier)
                pclDernier->m_pclSuivant = pclValeur;
            else
                pclCopie->m_pclPremier = pclValeur;
            pclDernier = pclValeur;
        }
        return pclCopie;
    }
    if (bProfond && pcl->m_eType == JSON_NODE_ARRAY) {
        CJsonNodeArray* pclCopie = JsonCreateArray(nullptr, clAllocateur);
        CJsonNodeBase* pclDernier = nullptr;
        // Elements are cloned one by one with the same depth flag, and the count follows the chain
        // instead of being copied.
        for (const CJsonNodeBase* p = static_cast<const CJsonNodeArray*>(pcl)->m_pclPremier; p; p = p->m_pclSuivant) {
            CJsonNodeBase* pclElement = JsonClone(p, true, clAllocateur);
            if (pclDernier)
                pclDernier->m_pclSuivant = pclElement;
            else
                pclCopie->m_pclPremier = pclElement;
            pclDernier = pclElement;
            ++pclCopie->m_nNombre;
        }
        return pclCopie;
    }
    // Scalars, and any node when bProfond is false, are copied byte for byte. A container copied
    // this way shares its children with the source, and the text pointers are shared too.
    const size_t nTaille = pcl->getStorageSize();
    // A kind for which getStorageSize gives 0 is still copied, reduced to its common header.
    auto* pclCopie = static_cast<CJsonNodeBase*>(clAllocateur.Allocate(nTaille ? nTaille : sizeof(CJsonNodeBase)));
    std::memcpy(static_cast<void*>(pclCopie), pcl, nTaille ? nTaille : sizeof(CJsonNodeBase));
    // The copy stands alone until the caller links it.
    pclCopie->m_pclSuivant = nullptr;
    return pclCopie;
}
