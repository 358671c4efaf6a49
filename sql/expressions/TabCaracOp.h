// The operator kinds of expression nodes (eOPEXPRESSION, 0 to 201) and their
// text table: the SQL spelling each kind is written with and the kind its
// negation gives. The kinds without a name here are carried by the node
// classes of the functions and predicates, which name them where they use
// them.
#pragma once
#include <cstddef>
#include <cstdint>

enum eOPEXPRESSION : int32_t {
    OPPLUS = 0,
    OPPLUSUNAIRE = 1,
    OPMOINS = 2,
    OPMOINSUNAIRE = 3,
    OPMULTIPLIE = 4,
    OPDIVISE = 5,
    OPNVL = 6,
    OPISNULL = 7,
    OPIFNULL = 8,
    OPEGAL = 9,
    OPDIFFERENT = 10,
    OPINFERIEUR = 11,
    OPINFERIEUREGAL = 12,
    OPSUPERIEUR = 13,
    OPSUPERIEUREGAL = 14,
    OPCOMMENCEPAR = 15,
    OPNECOMMENCEPASPAR = 16,
    OPCONTIENT = 17,
    OPNECONTIENTPAS = 18,
    OPEGALSOUPLE = 19,
    OPCONTIENTSOUPLE = 20,
    OPEGALTRESSOUPLE = 21,
    OPIN = 22,
    OPBETWEEN = 23,
    OPAND = 24,
    OPOR = 25,
    OPNOT = 26,
    OPLIKE = 32,
    OPNULL = 33,
    OPCOL = 47,
    OPLIT = 48,
    OPPARAM = 49,
    OPSOUSREQUETE = 58,
    OPPROCEDUREKL = 73,
    OPFONCTIONSTOCKEE = 74,
    OPRECHERCHETEXTE = 105,
    OPXOR = 133,
    OPSYSTEM_USER = 167,
    OPUSER_NAME = 168,
    OPCURRENT_USER = 169,
    OPCONSTANTEKL = 171,
    OPNULLIF = 183,
};
constexpr int NB_OPEXPRESSION = 202;

// One entry: the spelling (up to 17 wide characters, zero-terminated) and
// the negated kind (-1: none).
struct STCaracOp {
    wchar_t szOperateur[18];
    int32_t eNegation;
};
static_assert(sizeof(wchar_t) == 4);
static_assert(offsetof(STCaracOp, eNegation) == 72);
static_assert(sizeof(STCaracOp) == 76);

extern const STCaracOp TabCaracOp[NB_OPEXPRESSION];
