"""Listens on the accessibility bus as a screen reader does: told of every
focus and name change, it reads the name and role of what changed, which
the program answers over the bus while it runs. Runs until killed."""
import pyatspi


def on_event(event):
    try:
        source = event.source
        if source is not None:
            source.name
            source.getRoleName()
    except Exception:  # an object gone meanwhile, as a reader meets them
        pass


pyatspi.Registry.registerEventListener(
    on_event, "focus:", "object:state-changed:focused", "object:property-change:accessible-name"
)
pyatspi.Registry.start()
