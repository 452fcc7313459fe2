#pragma once
#include "table/ITableOnline.h"
#include "table/ITableSettings.h"
#include "table/ITableSound.h"
#include "table/ITableTexts.h"
#include "table/ITableTutorial.h"

namespace CorvaneLab {

// What the table asks of the subsystems around it, one role each (sound, settings, tutorial, online
// play, texts); the composition root hands in the real services.
class ITableServices : public ITableSound,
                       public ITableSettings,
                       public ITableTutorial,
                       public ITableOnline,
                       public ITableTexts {
public:
    // The table on its own (tools, a table built without a game): StandaloneTableServices.
    static ITableServices& Defaults();
};

} // namespace CorvaneLab
