#include "host/paint/MainImg.h"

#include <QtGui/QTransform>

#include "host/paint/ImagePNT.h"
#include "host/paint/PaintApi.h"
#include "host/paint/QtApplication.h"

namespace kvpnt {

IImagePNT* CMainImg::piTourneImage(IImagePNT* piImage, double dAngle) {
    auto* pclSource = dynamic_cast<CImagePNT*>(piImage);
    if (!pclSource || pclSource->image().isNull()) return nullptr;
    QTransform clRotation;
    clRotation.rotate(dAngle);
    // The bounding box of the turned picture, checked before anything is
    // allocated (an angle of NaN gives an empty box).
    const QRect r = clRotation.mapRect(QRect(QPoint(0, 0), pclSource->image().size()));
    if (!bTailleAcceptable(r.width(), r.height())) return nullptr;
    const QImage clTournee = pclSource->image()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                 .transformed(clRotation, Qt::SmoothTransformation)
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (clTournee.isNull()) return nullptr;
    return new CImagePNT(clTournee);
}

CMainImg& MainImg() {
    static CMainImg s_cl;
    return s_cl;
}

}  // namespace kvpnt

extern "C" IMainIMG* KVPNT_piGetMainImg() {
    kvpnt::bAssureApplicationQt();
    return &kvpnt::MainImg();
}
