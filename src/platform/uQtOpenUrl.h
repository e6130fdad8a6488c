#pragma once

// Opens pages and files through the desktop services of the GUI.
void UseDesktopServicesOpener();
