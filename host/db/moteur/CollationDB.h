// The engine stand-in's collation factory (INQUtil slot 16) and the
// collators it creates: the statement-wide ordering the SQL module uses for
// wide texts that no column collation covers (a wide text compared with an
// 8-bit text or a literal over a join, a view or a query result).
//
// Choices where the callers leave the meaning to the engine:
//   locale          every locale gets the same ordering: the stand-in's
//                   item collator with no folding (CCollateurDB with 0),
//                   so texts order as the key forms of an unfolded wide
//                   key; a null locale gets no collator
//   options         the three options of vpiCreeCollator change nothing
//   lengths         -1 runs to the terminating zero; otherwise that many
//                   characters; a null text with a length of 0 or -1 is
//                   the empty text, with a positive length a failure (2)
//   ownership       each collator is a new object, destroyed by its
//                   vRelease; the factory is one shared object that is
//                   never destroyed
#pragma once
#include "base/abi/INQUtil.h"
#include "host/db/moteur/AccesDonneesDB.h"

namespace kvdb {

class CCollateurGlobalDB final : public ICollator {
public:
    void vRelease() override { delete this; }
    int vnCompare(const wchar_t* psz1, int n1, const wchar_t* psz2, int n2) override;

private:
    CCollateurDB m_collateur{0};
};

class CFabriqueCollationDB final : public ICollationFactory {
public:
    ICollator* vpiCreeCollator(const wchar_t* pszLocale, int n1, int n2, int n3) override;
};

// The factory INQUtil slot 16 answers.
ICollationFactory* piFabriqueCollationDB();

}  // namespace kvdb
