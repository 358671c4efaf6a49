// What the two families of animation parameters share: the generic family
// over the generic image interface (AnimParam.h) and the painter family over
// the painter's image objects (AnimParamPNT.h) hold the same fields, step
// through their images the same way, name their parameters from the same
// tables and write the same records. The families are thin shells over
// CEtatAnimation and the helpers below.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/containers/Tableau.h"
#include "base/gdi/Couleur.h"
#include "base/values/Any.h"

class CEtatAnimation;
class CKVBuffer;
class CTString;
class IStyleImage;
struct tagRECT;

// One image of an animation (owned by the table of its parameters).
struct _STAnimParamImage {
    int32_t nGenre = 1;
    CCouleur clCouleur = CCouleur::Magenta;
    uint32_t dwDuree = 0;  // milliseconds
};
static_assert(sizeof(_STAnimParamImage) == 12);
static_assert(offsetof(_STAnimParamImage, clCouleur) == 4);
static_assert(offsetof(_STAnimParamImage, dwDuree) == 8);

// A row of s_stTypeAnimation: type code, French and English names, resource
// number of the display name.
struct STTypeAnimation {
    int32_t nCode;
    const wchar_t* pszNomFR;
    const wchar_t* pszNomUK;
    unsigned nRessource;
};

// A row of a parameter map: French and English names, resource number of the
// display name. A map ends with a row of nulls.
struct STParamMap {
    const wchar_t* pszNomFR;
    const wchar_t* pszNomUK;
    unsigned nRessource;
};

namespace kvanim {

// The animation types (1 multi-image animation, 2 scrolling, 3 blinking).
inline constexpr int nNB_TYPE_ANIMATION = 3;
extern const STTypeAnimation g_astTypeAnimation[nNB_TYPE_ANIMATION];
// The parameter maps, each ended by a row of nulls; the counts include it.
extern const STParamMap g_astMapBase[5];
extern const STParamMap g_astMapScrolling[3];
extern const STParamMap g_astMapMultiImage[3];

// Positions of the base parameters.
enum : int { nPARAM_BOUCLE = 0, nPARAM_INVERSE = 1, nPARAM_ALLERRETOUR = 2, nPARAM_DUREE = 3, nNB_PARAM_BASE = 4 };

// The number of the map row whose French or English name equals pszNom
// without regard to case (nRows rows, terminator excluded); -1 when none.
int nChercheDansMap(const STParamMap* pstMap, int nRows, const wchar_t* pszNom);
// Parameter i of a class whose parameters are its parent map's (nParent
// rows) then its own (nPropre rows): the row, null out of range.
const STParamMap* pstParamDeNumero(int i, const STParamMap* pstParent, int nParent, const STParamMap* pstPropre,
                                   int nPropre);
// The number of the parameter named pszNom, the own map searched first;
// -1 when none matches.
int nNumeroDeNom(const wchar_t* pszNom, const STParamMap* pstParent, int nParent, const STParamMap* pstPropre,
                 int nPropre);
// The type code of the row of g_astTypeAnimation whose French or English
// name equals pszNom without regard to case; 0 when none.
int nTypeDepuisNom(const wchar_t* pszNom);
// The display text of resource nRessource into sTexte; null when absent.
const wchar_t* pszTexteRessource(unsigned nRessource, CTString& sTexte);

// Values handed out by clGetParam: boolean (type 1), unsigned (4), signed (8).
CAny clBooleen(int32_t b);
CAny clNonSigne(uint32_t n);
CAny clEntier(int32_t n);
// A value of type 1, 4 or 8 read as a 32-bit integer; false for any other type.
bool bLitEntier(const CAny& clValeur, int32_t& n);
// Any value converted to an unsigned 4-byte integer; false when it does not convert.
bool bConvertitNonSigne(const CAny& clValeur, uint32_t& n);

// A sized block: a version word written 0 (not examined on reading), then a
// 32-bit size counting from the size word to the end of the block.
// Ouvre writes the version and a size of 0 and answers where the size lies;
// Ferme fills it in.
size_t nOuvreBloc(CKVBuffer& clBuffer);
void FermeBloc(CKVBuffer& clBuffer, size_t nPosTaille);
// Reads the version and the size; answers where the size lies. FinBloc moves
// past the block (module error 10011 when it does not match what was read or
// reaches past the data).
struct STBlocLu {
    unsigned nPosTaille;
    uint32_t nTaille;
};
STBlocLu stLitDebutBloc(CKVBuffer& clBuffer);
void FinBloc(CKVBuffer& clBuffer, const STBlocLu& st);

// The block of a concrete kind: version 0, size, the base block, then its
// two 32-bit fields. The reader changes the object only once the whole block
// has read.
void EcritBlocDerive(CKVBuffer& clBuffer, const CEtatAnimation& clEtat, uint32_t n1, uint32_t n2);
void LitBlocDerive(CKVBuffer& clBuffer, CEtatAnimation& clEtat, uint32_t& n1, uint32_t& n2);

}  // namespace kvanim

// The fields and the stepping of one animation, in the order its
// parameters hold them.
class CEtatAnimation {
public:
    CEtatAnimation() = default;
    ~CEtatAnimation();
    CEtatAnimation(const CEtatAnimation&) = delete;
    // The position reset (with this state's reverse flag), the table emptied
    // and rebuilt with the source's entry count (0 for a source without a
    // table) and each entry copied whole, then the source's duration, loop,
    // reverse and two-way flags.
    CEtatAnimation& operator=(const CEtatAnimation& cl);

    // Returning 0; the current image the count when reversed, else 1.
    void ResetAnimation();
    // Stores n, rebuilds the table (n entries when n is above 1, each of
    // kind 1, magenta, the general duration) and resets the position.
    void InitNbImage(int n);
    // Frees every entry; the table is left empty.
    void DetruitTableau();
    // Makes one entry per image when the count is above 1.
    void InitTableau();
    // Moves to the next image; false when the animation is over.
    bool bImageSuivante();
    // Whether the animation has nothing more to show.
    bool bAnimationTermine() const;
    // The current image's duration (the general one without a table).
    uint32_t dwGetDureeImage() const;
    // The general duration and every entry's.
    void ForceDureeAnim(uint32_t dw);
    // Copies a record into the 1-based entry; nothing outside the table.
    void SetAnimParam(int nIndex, const _STAnimParamImage& st);
    const _STAnimParamImage* pstGetImage(int nIndex) const;  // 1-based, null outside
    int nNbEntrees() const { return m_tabImage.nGetNbElement(); }

    // The base parameters by position (0 loop, 1 reverse, 2 two-way, 3 duration).
    CAny clGetParamBase(int i) const;
    // bDureeConvertie: the duration takes any value convertible to an
    // unsigned integer (painter family); otherwise only types 1, 4 and 8.
    void SetParamBase(int i, const CAny& clValeur, bool bDureeConvertie);

    // The base block: version 0, size 20, two-way, loop, reverse, duration.
    void Ecrit(CKVBuffer& clBuffer) const;
    // Reads the fields; the table and the position are left as they are.
    // Nothing changes when the block does not read.
    void Lit(CKVBuffer& clBuffer);
    // The recorded fields of another state: duration, loop, reverse, two-way.
    void CopieChampsEnregistres(const CEtatAnimation& cl);

    uint32_t m_dwDureeImage = 300;
    int32_t m_bBoucle = 1;
    int32_t m_bInverse = 0;
    int32_t m_bAllerRetour = 0;
    int32_t m_nNbImage = 1;
    int32_t m_bRetourEnCours = 0;
    int32_t m_nImageCourante = 1;
    CTTableauPtr<_STAnimParamImage> m_tabImage{1, 30};
    uint64_t m_anReserve[3] = {0, 0, 0};  // the second is the animation timer id (never set)
};

namespace kvanim {

// The fields a scrolling adds, and what it does with them (both families).
struct STDefilement {
    uint32_t nSens = 1;     // "Sens": 1 rightwards, 2 leftwards, 4 upwards, 8 downwards
    int32_t nNbEtape = 1;   // "NombreEtape": the steps are the images

    // 0 the direction bits, 1 the step count (the image count follows);
    // values of type 1, 4 or 8 only.
    void SetLocal(int i, const CAny& clValeur, CEtatAnimation& clEtat);
    CAny clGetLocal(int i) const;
    // The destination grown by the steps done (nothing below two images):
    // with n = images - 1 and k = current - 1, one edge moves to W.k/n from
    // the other, or both to W.(n+k)/(2n) from the opposite edges for 1|2
    // (heights alike for 4, 8 and 4|8), rounded as MulDiv.
    void TransformeDestination(tagRECT* pstRect, const CEtatAnimation& clEtat) const;
};

// The fields a multi-image animation adds (both families); states per image
// and the first state are local parameters 2 and 3, outside the map.
struct STMultiImage {
    int32_t nNbImageX = 1;
    int32_t nNbImageY = 1;
    int32_t nNbEtatParImage = 1;
    int32_t nPremierEtat = 0;

    // 0 and 1 the images across and down (the image count becomes their
    // product), 2 and 3 the states per image and the first state; values of
    // type 1, 4 or 8 only.
    void SetLocal(int i, const CAny& clValeur, CEtatAnimation& clEtat);
    CAny clGetLocal(int i) const;
    // The style's grid: (across x states) columns by down rows; its current
    // image first state + (current - 1) x states + 1.
    void TransformeDecoupage(IStyleImage* piStyle, const CEtatAnimation& clEtat) const;
};

}  // namespace kvanim
