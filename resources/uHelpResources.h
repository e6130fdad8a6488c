#pragma once

// Registers the help pages as the resources :/help/<topic>.html. Safe to call more than once.
void RegisterHelpPages();
