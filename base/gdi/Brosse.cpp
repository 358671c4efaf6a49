/*
 * Stores and reads back the plain brush, and adjusts the colours and opacities of the gradient and
 * generic brushes. A stored brush is one marked section whose fields are written and read in the
 * same order, with colour and opacity sharing one word. Colour changes on the generic brush all
 * pass through one callback routine, which treats the brush's own colour and then its stops.
 */
#include "base/gdi/Brosse.h"

#include "base/gdi/Stylo.h"
#include "base/serial/KVBufferMark.h"

namespace {
// Also the only version the reader accepts, so changing it alone makes records already stored
// unreadable.
constexpr uint32_t nVERSION_BROSSE = 1;

// A real colour: set, and not one of the no-colour values.
bool bCouleurReelle(CCouleur cl) { return !bSansCouleurTrace(cl) && cl.nGetValeur() != COULEUR_INDEFINIE; }
}  // namespace

// ---- CBrosse

CBrosse& CBrosse::operator=(const CBrosse& o) {
    // The marker describes this object, so it is reset rather than copied from the source.
    nTaille = 32;
    eType = o.eType;
    eHachures = o.eHachures;
    clCouleur = o.clCouleur;
    nOpacite = o.nOpacite;
    return *this;
}

bool CBrosse::operator==(const CBrosse& o) const {
    return nTaille == o.nTaille && eType == o.eType && eHachures == o.eHachures &&
           clCouleur.nGetValeur() == o.clCouleur.nGetValeur() && nOpacite == o.nOpacite;
}

int CBrosse::nGetTypeBrosse() const { return bSansCouleurTrace(clCouleur) ? BROSSE_AUCUNE : eType; }

void CBrosse::Serialise(CKVBuffer& clBuffer) const {
    const size_t nDebut = CKVBufferMark::s_dwWriteBeginMark(clBuffer);
    clBuffer << nVERSION_BROSSE << eType << eHachures << dwCouleurOpaciteVersMot(clCouleur, nOpacite);
    CKVBufferMark::s_WriteEndMark(clBuffer, nDebut);
}

bool CBrosse::bDeserialise(CKVBuffer& clBuffer, CXError* pclErreur) {
    CSectionTrace s(clBuffer, pclErreur);
    int32_t nType = 0, nHachures = 0;
    uint32_t dwCouleur = 0;
    if (!s.bOuvre(nVERSION_BROSSE, nVERSION_BROSSE) || !s.bLit(nType) || !s.bLit(nHachures) || !s.bLit(dwCouleur))
        return s.bFerme(false);
    // Fields are assigned only after every read has succeeded, so a record cut short cannot leave
    // a half-changed brush.
    eType = nType;
    eHachures = nHachures;
    MotVersCouleurOpacite(dwCouleur, &clCouleur, &nOpacite);
    return s.bFerme(true);
}

// The flag alone is not enough: the default background, COULEUR_INDEFINIE, still answers false.
bool CBrosseTexte::bBrosseAvecCouleurFond() const { return bAvecFond != 0 && bCouleurReelle(clFondTexte); }

// ---- CBrosseDegrade

void CBrosseDegrade::SetCouleurSuppl(int nIndice, CCouleur cl, int nPosition) {
    if ((nIndice != 0 && nIndice != 1) || !bCouleurReelle(cl)) return;
    // Index 1 on a two-colour gradient gives 4 colours, so slot 0 counts too, even if never set; a
    // higher count is never lowered.
    if (nNbCouleur <= nIndice + 2) nNbCouleur = nIndice + 3;
    aclSuppl[nIndice] = cl;
    anPosition[nIndice] = nPosition < 0 ? 0 : nPosition > 100 ? 100 : nPosition;
}

// A bad index leaves both outputs untouched.
void CBrosseDegrade::GetCouleurSuppl(int nIndice, CCouleur* pcl, int* pnPosition) const {
    if (nIndice != 0 && nIndice != 1) return;
    if (pcl) *pcl = aclSuppl[nIndice];
    if (pnPosition) *pnPosition = anPosition[nIndice];
}

// ---- CBrosseGenerique

namespace {
unsigned int nChangeLumiere(unsigned int n, void* p) { return nRGB_ChangeLight(n, *static_cast<double*>(p)); }
}  // namespace

void CBrosseGenerique::RGB_ChangeLight(double dFacteur) { RGB_ChangeColor(nChangeLumiere, &dFacteur); }

void CBrosseGenerique::RGB_ChangeColor(PFNCHANGECOULEUR pfn, void* pContexte) {
    // Theme colours are resolved without a painter first.
    clCouleur = CCouleur(pfn(static_cast<unsigned int>(clCouleur), pContexte));
    for (CPointControle& c : aclControles) c.clCouleur = CCouleur(pfn(static_cast<unsigned int>(c.clCouleur), pContexte));
}

void CBrosseGenerique::MultipleOpacite(int o) {
    // floor(n / 255 x o / 255 x 255), in exact integers.
    const int64_t k = o < 0 ? 0 : o > 255 ? 255 : o;
    // With n = 200 and o = 128, 25600 / 255 gives 100.
    auto mul = [k](uint8_t n) { return static_cast<uint8_t>(n * k / 255); };
    nOpacite = mul(nOpacite);
    for (CPointControle& c : aclControles) c.nOpacite = mul(c.nOpacite);
}
