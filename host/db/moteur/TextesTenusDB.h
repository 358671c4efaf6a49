// Texts held in blocks of a view's rows: a text value read into a row (type
// 110, a zero-terminated wide text) whose characters sit in blocks the rows
// own, rather than in an allocation of its own. The value then carries a
// holder of its own that frees nothing; any change made to it (a setter, a
// writable address asked for) first gives it a copy of its text as an
// ordinary value of type 110, and a copy of it is an ordinary value. The
// blocks go with the rows, after the rows' values (CLignesVue::clear).
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CAny;

namespace kvdb {

class CTextesTenusDB {
public:
    CTextesTenusDB() = default;
    CTextesTenusDB(const CTextesTenusDB&) = delete;
    CTextesTenusDB& operator=(const CTextesTenusDB&) = delete;

    // Frees the blocks: no value may still hold a text of them.
    void clear();

    // While it lives, the texts this thread's engine reads into the values
    // [pDebut, pDebut + n) (a row being filled, ValeurVersAny) are held in
    // these blocks. Scopes nest: the one before is back at the end.
    class CPortee {
    public:
        CPortee(CTextesTenusDB& textes, CAny* pDebut, size_t n);
        ~CPortee();
        CPortee(const CPortee&) = delete;
        CPortee& operator=(const CPortee&) = delete;

    private:
        CTextesTenusDB* m_pAvant;
        CAny* m_pDebutAvant;
        CAny* m_pFinAvant;
    };

    // True, *pAny made the text s held in the current scope's blocks, when
    // pAny is one of the values that scope covers and s is not too long for
    // a block; false, *pAny untouched, otherwise.
    static bool s_bPose(CAny* pAny, const std::wstring& s);
    // Whether a value holds a text of such blocks (for the tests).
    static bool s_bTenu(const CAny& a);

private:
    wchar_t* pPlace(size_t n);
    std::vector<std::unique_ptr<wchar_t[]>> m_tabBlocs;
    size_t m_nLibres = 0;  // characters left in the last block
};

}  // namespace kvdb
