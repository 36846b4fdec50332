#include "vandu_engine/iges_observer_util.h"

#include "kivo/base/kivo_options.h"

Gk_ObsWraper IGES_ObserverUtil::IgesReadPhase;
Gk_ObsWraper IGES_ObserverUtil::IgesFacesTranslationPhase;
Gk_ObsWraper IGES_ObserverUtil::IgesEdgesTranslationPhase;
Gk_ObsWraper IGES_ObserverUtil::IgesVerticesTranslationPhase;
Gk_ObsWraper IGES_ObserverUtil::IgesFaceEdgeVerticesTranslationPhase;
Gk_ObsWraper IGES_ObserverUtil::IgesEdgeVerticesTranslationPhase;
Gk_ObsWraper IGES_ObserverUtil::IgesWritePhase;

void IGES_ObserverUtil::initialize() {
    using N = KIVOOptionName;
    const int type = 3;
    IgesReadPhase = Gk_ObservableDoc::addObservable(N::Vandu_ReadPh, type);
    IgesFacesTranslationPhase = Gk_ObservableDoc::addObservable(N::Vandu_FacesTranslationPh, type);
    IgesEdgesTranslationPhase = Gk_ObservableDoc::addObservable(N::Vandu_EdgesTranslationPh, type);
    IgesVerticesTranslationPhase = Gk_ObservableDoc::addObservable(N::Vandu_VerticesTranslationPh, type);
    IgesFaceEdgeVerticesTranslationPhase = Gk_ObservableDoc::addObservable(N::Vandu_FaceEdgeVerticesTranslationPh, type);
    IgesEdgeVerticesTranslationPhase = Gk_ObservableDoc::addObservable(N::Vandu_EdgeVerticesTranslationPh, type);
    IgesWritePhase = Gk_ObservableDoc::addObservable(N::Vandu_WritePh, type);
}
