/*
 * Gives an engine whose ambient, start and stop calls do nothing and whose name comes from its
 * marker.
 */
#include "kivo/kernel/gk_engine.h"

Gk_Engine::~Gk_Engine() = default;

void Gk_Engine::setAmbient(bool) {}

void Gk_Engine::startEngine() {}

void Gk_Engine::stopEngine() {}

const char* Gk_Engine::shortName() const { return m_marker.name(); }

const char* Gk_Engine::exportExtn() const { return ""; }

const char* Gk_Engine::fileSelector() const { return ""; }
