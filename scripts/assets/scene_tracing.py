"""Gameplay-scene content for tracing runs: a position logger for every guard, switched
off. A scenario switches it on (`set @PositionLogger PositionLogger.enabled = true`) to
record each guard's position once a second."""


def tracing_objects(obj, comp):
    logger = comp("PositionLogger", componentType="Enemy", period=1)
    logger["enabled"] = False
    return [obj("PositionLogger", [logger])]
