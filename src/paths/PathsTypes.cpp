/*
 * Binds the path component classes to the type names that authored data uses, such as
 * "PathRoutes", so changing a string here breaks data that names it.
 */
#include "paths/PathsTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "paths/BFSAlgorithm.h"
#include "paths/Graph.h"
#include "paths/GraphNode.h"
#include "paths/LevelPathsGraph.h"
#include "paths/PathRoutes.h"

void RegisterPathsTypes()
{
    engine::TypeRegistry::Register<Graph>("Graph");
    engine::TypeRegistry::Register<BFSAlgorithm>("BFSAlgorithm");
    engine::TypeRegistry::Register<GraphNode>("GraphNode");
    engine::TypeRegistry::Register<LevelPathsGraph>("LevelPathsGraph");
    engine::TypeRegistry::Register<PathRoutes>("PathRoutes");
}
