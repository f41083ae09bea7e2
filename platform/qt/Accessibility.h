#pragma once
// Screen readers through Qt's accessibility bridge. Qt describes its native
// widgets itself; the peers it knows nothing of (custom-painted controls,
// form windows, radio buttons whose exclusivity the model keeps) and the
// windowless controls, which have no widget at all, are described from the
// model: role, name and description from TControl, windowless controls as
// children of their parent's peer.

// Installs the describer of our peers. Called once the Qt application object
// exists: the describer installed last is asked first, before Qt's own.
void InstallAccessibility();
