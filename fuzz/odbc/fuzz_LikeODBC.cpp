// Fuzzes the catalogue's LIKE matcher with a search pattern and a name as a
// client sends them: the input cut at the first byte 1 into the pattern and
// the name (one byte a character, zero bytes left out). The match must end
// within (name + 1) x (pattern + 2) steps whatever the pattern holds (the
// time bound: a matcher that tries every split at each "%" would not), and
// on short texts it must give the answer of the plain recursive reading of
// the pattern; the zero-terminated form must agree with the counted one.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTexte.h"
#include "odbc/catalogue/CorrespondanceLike.h"
#include "odbc/catalogue/tests/LikeReference.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::wstring as[2];
    FuzzParties(data, size, as, 2);
    const std::wstring& p = as[0];
    const std::wstring& t = as[1];
    uint64_t nEtapes = 0;
    const eNQOLIKE e = NQO_eMatchTextLike(t.data(), t.data() + t.size(), p.data(), p.data() + p.size(), &nEtapes);
    Verifie(e == NQOLIKE_OUI || e == NQOLIKE_NON || e == NQOLIKE_EPUISE);
    Verifie(nEtapes <= uint64_t(t.size() + 1) * (p.size() + 2));
    Verifie(NQO_bLike(t.c_str(), p.c_str()) == (e == NQOLIKE_OUI));
    if (t.size() <= 12 && p.size() <= 12) Verifie((e == NQOLIKE_OUI) == bLikeReference(t, 0, p, 0));
    return 0;
}
