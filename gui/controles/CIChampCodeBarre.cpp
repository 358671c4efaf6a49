// The bar-code control's interface aggregate: the image slots answer as the
// image control's aggregate does, and each bar-code slot reaches the
// control's operation of that name or reads or writes its parameters.
#include "gui/controles/CIChampCodeBarre.h"

#include "gui/champ/CIChampT.h"
#include "gui/controles/ChampCodeBarre.h"

// Exposes a bar-code control through IChampCodeBarre, on top of the image slots inherited from
// CIChampImageT. The slots take two routes: the setters of the type, the options and the
// sub-encoding go through the control's own operations, while the row and column counts and the
// plain reads go straight to its parameter object.
template class CIObjetAPCodeOBJTableT<IChampCodeBarre, CIFenCommunT<IChampCodeBarre, CChamp>>;
template class CIFenCommunT<IChampCodeBarre, CChamp>;
template class CIChampT<IChampCodeBarre>;

void CChampCodeBarre::CreateAgregat() {
    // At most one aggregate is made per control; later calls find it registered and do nothing.
    if (!pclGetAgregatChamp()) _SetAgregatChamp(new CIChampCodeBarre(this));
}

CIChampCodeBarre::CIChampCodeBarre(CChampCodeBarre* pclCodeBarre) : CIChampImageT<IChampCodeBarre>(pclCodeBarre) {}

CIChampCodeBarre::~CIChampCodeBarre() = default;

CChampCodeBarre* CIChampCodeBarre::pclGetCodeBarre() const {
    // Unchecked cast, valid because the constructor takes only a CChampCodeBarre.
    return static_cast<CChampCodeBarre*>(pclGetChamp());
}

void* CIChampCodeBarre::hGetDCMemoireExt() { return pclGetCodeBarre()->hGetDCMemoireExtCodeBarre(); }

eTYPECODEBARRE CIChampCodeBarre::eGetTypeCodeBarre() const {
    return pclGetCodeBarre()->clGetParam().veGetTypeCodeBarre();
}

void CIChampCodeBarre::SetTypeCodeBarre(eTYPECODEBARRE eType) { pclGetCodeBarre()->SetTypeCodeBarre(eType); }

uint32_t CIChampCodeBarre::dwGetOptionCodeBarre() const { return pclGetCodeBarre()->clGetParam().vdwGetOption(); }

int CIChampCodeBarre::SetOptionCodeBarre(unsigned int dwOptions) {
    return pclGetCodeBarre()->SetOptionCodeBarre(dwOptions) ? 1 : 0;
}

const wchar_t* CIChampCodeBarre::pszGetMessageErreur() { return pclGetCodeBarre()->pszGetMessageErreur(); }

// This bypasses the control, so the symbol is not redrawn. After changing rows or columns, calling
// SetOptionCodeBarre with the current options makes them show, as it regenerates even when nothing
// changed.
void CIChampCodeBarre::SetRowDataMatrix(int nNbRow) { pclGetCodeBarre()->clGetParam().vSetNbRow(nNbRow); }

void CIChampCodeBarre::SetColDataMatrix(int nNbCol) { pclGetCodeBarre()->clGetParam().vSetNbCol(nNbCol); }

int CIChampCodeBarre::nGetRowDataMatrix() const { return pclGetCodeBarre()->clGetParam().vnGetNbRow(); }

int CIChampCodeBarre::nGetColDataMatrix() const { return pclGetCodeBarre()->clGetParam().vnGetNbCol(); }

ETypeSousEncodage CIChampCodeBarre::eGetSousTypeEncodage() const {
    return pclGetCodeBarre()->clGetParam().veGetSousTypeEncodage();
}

void CIChampCodeBarre::SetSousTypeEncodage(ETypeSousEncodage eSousType) {
    pclGetCodeBarre()->SetSousTypeEncodage(eSousType);
}
